#pragma once
// The vehicle selection screen: two cars, flipped with next and previous
// (next wraps from the second to the first, previous stops at the first),
// each shown as its model and name. The car chosen goes to
// GameConstants::activeCharacter, the same value the horse choice uses, when
// the player moves on to the level selection.
//
// The handlers only change the number; the frame after shows the car. A
// number other than 1 or 2 (arriving with the third horse chosen) leaves the
// models and the name as the scene has them.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class AudioSource;
class GameObject;
class Text;

class VehicleSelection final : public Behaviour {
public:
    Ref<AudioSource> btnSound;
    Ref<GameObject> largeCar; // car 1
    Ref<GameObject> smallCar; // car 2
    Ref<Text> carName;

    void Start() override;
    void Update() override;

    void nextCar();
    void prevCar();
    void toLevelSelection();
    void toMainMenu();

    static void Describe(TypeBuilder<VehicleSelection>& t);

private:
    int currentCar = 1; // the car shown: 1 or 2
};

} // namespace patrol
