/*
 * Publishes the static run-wide state by name, so it can be reached through the type registry
 * although no GameConstants object can be made. State that play changes is bound with Field, while
 * preference keys and store links are bound with State.
 */
#include "state/game_constants.h"

#include "platform/core/type_registry.h"

namespace patrol {

// The Field entries are the same fourteen values that RunStart::Reset puts back, so a new piece of
// run state belongs in both places. Reading a key such as currency gives the preference's name,
// "currency", not the amount saved under it.
void GameConstants::Describe(TypeBuilder<GameConstants>& t)
{
    // The key names and links are set once: readable, not writable.
    t.Field<&GameConstants::activeLevel>("activeLevel")
        .Field<&GameConstants::activeCharacter>("activeCharacter")
        .Field<&GameConstants::ActiveCar1>("ActiveCar1")
        .Field<&GameConstants::ActiveCar2>("ActiveCar2")
        .Field<&GameConstants::ActiveCar3>("ActiveCar3")
        .Field<&GameConstants::enemyDeadCount>("enemyDeadCount")
        .Field<&GameConstants::hitCount>("hitCount")
        .Field<&GameConstants::hitonetime>("hitonetime")
        .Field<&GameConstants::isAlert>("isAlert")
        .Field<&GameConstants::isLevelComplete>("isLevelComplete")
        .Field<&GameConstants::firstObjectiveCleared>("firstObjectiveCleared")
        .Field<&GameConstants::secondObjectiveCleared>("secondObjectiveCleared")
        .Field<&GameConstants::policyPanelOn>("policyPanelOn")
        .Field<&GameConstants::rateUsCount>("rateUsCount")
        .State<&GameConstants::unlockedLevels>("unlockedLevels")
        .State<&GameConstants::currency>("currency")
        .State<&GameConstants::horse2>("horse2")
        .State<&GameConstants::horse3>("horse3")
        .State<&GameConstants::privacy>("privacy")
        .State<&GameConstants::rateUs>("rateUs")
        .State<&GameConstants::tutorialTemplate>("tutorialTemplate")
        .State<&GameConstants::packageName>("packageName")
        .State<&GameConstants::rateUsLink>("rateUsLink")
        .State<&GameConstants::moreAppsLink>("moreAppsLink");
}

} // namespace patrol
