/*
 * Counts water drops on a fire and, when it is out, leads the level on in timed steps.
 * OnParticleCollision advances the shared GameConstants::hitCount and swaps the flame objects; the
 * last swap schedules completeScene. That method chooses by active level between returnToGame,
 * which resets the counter for another fire, and levelcomplete. Since the counter is shared, it
 * holds the progress of whichever fire is being hit, not of one object.
 */
#include "combat/my_particle_system.h"

#include "gameplay/dialog_script.h"
#include "gameplay/game_play_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "state/game_constants.h"

namespace patrol {

namespace {

constexpr int kToMedium = 25; // counter value whose hit shrinks the flames
constexpr int kToLow = 50;
constexpr int kToOut = 100;
constexpr float kSmoulder = 2.5f; // s from the last flame to the scene's end
constexpr float kAfterScene = 4;  // s from the scene's end to the next step
constexpr const char* kCityShop = "Now extinguish the city shop";

} // namespace

void MyParticleSystem::Describe(TypeBuilder<MyParticleSystem>& t)
{
    t.Base<Behaviour>()
        .Field<&MyParticleSystem::val>("val")
        .Field<&MyParticleSystem::fireHigh>("fireHigh")
        .Field<&MyParticleSystem::fireMedium>("fireMedium")
        .Field<&MyParticleSystem::fireLow>("fireLow")
        .Field<&MyParticleSystem::gpm>("gpm")
        .State<&MyParticleSystem::out>("out")
        .Op<&MyParticleSystem::completeScene>("completeScene")
        .Op<&MyParticleSystem::returnToGame>("returnToGame")
        .Op<&MyParticleSystem::levelcomplete>("levelcomplete");
}

void MyParticleSystem::OnParticleCollision(GameObject&)
{
    // A fire that is out takes no more hits: once the counter restarts for
    // the next fire, drops on these ashes would otherwise light it again.
    if (out) return;
    // n is the value before this hit, so from a counter of 0 the flames shrink on the 26th hit,
    // shrink again on the 51st and go out on the 101st.
    const int n = GameConstants::hitCount++;
    val = static_cast<float>(n);
    if (n == kToMedium) {
        fireHigh->SetActive(false);
        fireMedium->SetActive(true);
    }
    if (n == kToLow) {
        fireMedium->SetActive(false);
        fireLow->SetActive(true);
    }
    if (n == kToOut) {
        fireLow->SetActive(false);
        out = true;
        // completeScene waits 2.5 s and its follow-up another 4 s, which makes the 6.5 s between
        // the last flame and the next step.
        Invoke(&MyParticleSystem::completeScene, kSmoulder);
    }
}

void MyParticleSystem::completeScene()
{
    switch (GameConstants::activeLevel) {
    case 1:
    case 2:
        gpm->mainCanvas->SetActive(false);
        Invoke(&MyParticleSystem::levelcomplete, kAfterScene);
        break;
    case 5:
    case 8:
        gpm->mainCanvas->SetActive(false);
        // The flag tells the two fires apart: in level 5 the first finds it false, sets it and
        // returns to the game; the next finds it true and completes the level.
        if (!GameConstants::firstObjectiveCleared) {
            GameConstants::firstObjectiveCleared = true;
            Invoke(&MyParticleSystem::returnToGame, kAfterScene);
        } else {
            Invoke(&MyParticleSystem::levelcomplete, kAfterScene);
        }
        break;
    case 7:
        // The canvas is not hidden in this level, unlike in the cases above.
        Invoke(&MyParticleSystem::returnToGame, kAfterScene);
        break;
    default:
        break;
    }
}

void MyParticleSystem::returnToGame()
{
    switch (GameConstants::activeLevel) {
    case 5:
        gpm->mainCanvas->SetActive(true);
        gpm->dialogScript->showObjBox(kCityShop);
        // Without this reset the next fire would start at 101 or more, past all three thresholds,
        // and could not be put out.
        GameConstants::hitCount = 0;
        break;
    case 7:
        gpm->mainCanvas->SetActive(true);
        GameConstants::hitCount = 0;
        break;
    case 8:
        gpm->dialogScript->showObjBox(kCityShop);
        gpm->mainCanvas->SetActive(true);
        GameConstants::hitCount = 0;
        break;
    default:
        break;
    }
}

void MyParticleSystem::levelcomplete()
{
    // Brings back the canvas that completeScene hid before the wait.
    gpm->mainCanvas->SetActive(true);
    gpm->LevelComplete();
}

} // namespace patrol
