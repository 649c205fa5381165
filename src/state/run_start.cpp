/*
 * Remembers the run-wide state as it was at program start and writes it back on request, so that
 * several runs can follow one another in one process. The copy is made once, before main, and
 * Reset only reads it.
 */
#include "state/run_start.h"

#include "state/game_constants.h"

namespace patrol {
namespace {

// Taken during static initialisation, before any code has changed them.
struct Initial {
    // These ints and bools have constant initial values, so they are set before this copy is made,
    // whatever the order of the source files.
    int activeLevel = GameConstants::activeLevel;
    int activeCharacter = GameConstants::activeCharacter;
    bool ActiveCar1 = GameConstants::ActiveCar1;
    bool ActiveCar2 = GameConstants::ActiveCar2;
    bool ActiveCar3 = GameConstants::ActiveCar3;
    int enemyDeadCount = GameConstants::enemyDeadCount;
    int hitCount = GameConstants::hitCount;
    bool hitonetime = GameConstants::hitonetime;
    bool isAlert = GameConstants::isAlert;
    bool isLevelComplete = GameConstants::isLevelComplete;
    bool firstObjectiveCleared = GameConstants::firstObjectiveCleared;
    bool secondObjectiveCleared = GameConstants::secondObjectiveCleared;
    bool policyPanelOn = GameConstants::policyPanelOn;
    int rateUsCount = GameConstants::rateUsCount;
};
const Initial kInitial;

} // namespace

// Preference keys and store links are left alone, so what StoreSettings::Apply set carries over.
// After a run that ended with activeLevel 5 and enemyDeadCount 12, they are 1 and 0 again.
void RunStart::Reset()
{
    GameConstants::activeLevel = kInitial.activeLevel;
    GameConstants::activeCharacter = kInitial.activeCharacter;
    GameConstants::ActiveCar1 = kInitial.ActiveCar1;
    GameConstants::ActiveCar2 = kInitial.ActiveCar2;
    GameConstants::ActiveCar3 = kInitial.ActiveCar3;
    GameConstants::enemyDeadCount = kInitial.enemyDeadCount;
    GameConstants::hitCount = kInitial.hitCount;
    GameConstants::hitonetime = kInitial.hitonetime;
    GameConstants::isAlert = kInitial.isAlert;
    GameConstants::isLevelComplete = kInitial.isLevelComplete;
    GameConstants::firstObjectiveCleared = kInitial.firstObjectiveCleared;
    GameConstants::secondObjectiveCleared = kInitial.secondObjectiveCleared;
    GameConstants::policyPanelOn = kInitial.policyPanelOn;
    GameConstants::rateUsCount = kInitial.rateUsCount;
}

} // namespace patrol
