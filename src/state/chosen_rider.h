#pragma once
namespace patrol {
// The rider a level is played with. The horse selection names him in
// GameConstants::ActiveCar1..3 as it shows each horse; a run that goes
// straight to a level without opening it (Play from the main menu, Quick
// Play) rides the first one, and the flags say so from then on, exactly as
// if the horse selection had been opened and left on its first horse.
struct ChosenRider {
    // Sets ActiveCar1 when none of the three flags is set; every reader of
    // the flags in the gameplay scene calls it first, so they all agree.
    static void Settle();
};
} // namespace patrol
