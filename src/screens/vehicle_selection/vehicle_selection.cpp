/*
 * Lets the player flip between two cars and carries the choice to the next scene. Start copies
 * GameConstants::activeCharacter into currentCar, the buttons change that copy, and Update applies
 * it to the models and the name every frame. The shared value is written back only on the way to
 * the level selection.
 */
#include "screens/vehicle_selection/vehicle_selection.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"
#include "world/bg_sound_controller.h"

#include <string>

namespace patrol {

void VehicleSelection::Describe(TypeBuilder<VehicleSelection>& t)
{
    t.Base<Behaviour>()
        .Field<&VehicleSelection::btnSound>("btnSound")
        .Field<&VehicleSelection::largeCar>("largeCar")
        .Field<&VehicleSelection::smallCar>("smallCar")
        .Field<&VehicleSelection::carName>("carName")
        .State<&VehicleSelection::currentCar>("currentCar")
        .Op<&VehicleSelection::nextCar>("nextCar")
        .Op<&VehicleSelection::prevCar>("prevCar")
        .Op<&VehicleSelection::toLevelSelection>("toLevelSelection")
        .Op<&VehicleSelection::toMainMenu>("toMainMenu");
}

void VehicleSelection::Start()
{
    currentCar = GameConstants::activeCharacter;
    // Reached from a level's panels too: its paused audio and lowered music
    // do not follow the player here.
    AudioListener::SetPause(false);
    BgSoundController::RestoreMenuVolume();
}

void VehicleSelection::Update()
{
    Log::Write("currentCar: " + std::to_string(currentCar));
    if (currentCar == 2) {
        largeCar->SetActive(false);
        smallCar->SetActive(true);
        carName->text = "HunchBack Coupe";
    } else if (currentCar == 1) {
        largeCar->SetActive(true);
        smallCar->SetActive(false);
        carName->text = "Luxury Saloon";
    }
}

void VehicleSelection::nextCar()
{
    currentCar += 1;
    // From 2 the sum is 3 and wraps to 1; a 3 brought in from outside becomes 4 and also lands on
    // 1.
    if (currentCar > 2) currentCar = 1;
}

void VehicleSelection::prevCar()
{
    currentCar -= 1;
    // From 1 the result is 0 and goes back to 1; from 3 it is simply 2.
    if (currentCar == 0) currentCar = 1;
}

void VehicleSelection::toLevelSelection()
{
    // Stored before the load is requested, so the choice is in place for the code that reads it
    // afterwards.
    GameConstants::activeCharacter = currentCar;
    btnSound->Play();
    SceneManager::LoadScene("LevelSelection");
}

// Leaves activeCharacter as it was, so a car flipped to but not taken to the level selection is
// dropped.
void VehicleSelection::toMainMenu()
{
    btnSound->Play();
    SceneManager::LoadScene("MainMenu");
}

} // namespace patrol
