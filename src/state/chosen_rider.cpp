/*
 * Turns an empty choice of rider into the first one; repeated calls change nothing.
 */
#include "state/chosen_rider.h"

#include "state/game_constants.h"

namespace patrol {

void ChosenRider::Settle()
{
    if (!GameConstants::ActiveCar1 && !GameConstants::ActiveCar2 && !GameConstants::ActiveCar3)
        GameConstants::ActiveCar1 = true;
}

} // namespace patrol
