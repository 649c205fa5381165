/*
 * Shows objective texts in one shared box, in two ways. Start and showObjBox put up a message that
 * stays until hideObjBox closes it and sets the game running; scaleUp starts a chain of delayed
 * calls through scaleDown to hideDialog that closes the box by itself. The box is this behaviour's
 * own object, so showing and hiding it means switching that object on and off.
 */
#include "gameplay/dialog_script.h"

#include "gameplay/game_play_manager.h"
#include "platform/anim/animator.h"
#include "platform/character/camera_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"

namespace patrol {
namespace {

// The mission told when each level starts; empty for a level the game does
// not have, which keeps the scene's own text.
const char* MissionOf(int level)
{
    switch (level) {
    case 1:
        return "Ride on Horse to stop thieves running on bike !!";
    case 2:
        return "Ride Horse to stop thieves running on a car !!";
    case 3:
        return "Ride Horse to stop thieves running on a car !!";
    case 4:
        return "Ride Horse and get those burglars !!";
    case 5:
        return "Ride Horse go to city and stop burglars!!";
    case 6:
        return "Ride Horse and stop the bikers gang that are running !! ";
    case 7:
        return "Ride Horse go to location and execute enemies !!";
    case 8:
        return "Ride Horse and stop enemies !!";
    default:
        return nullptr;
    }
}

} // namespace

void DialogScript::Describe(TypeBuilder<DialogScript>& t)
{
    t.Base<Behaviour>()
        .Field<&DialogScript::dialogText>("dialogText")
        .Field<&DialogScript::gpm>("gpm")
        .Op<&DialogScript::hideObjBox>("hideObjBox")
        .Op<&DialogScript::showObjBox>("showObjBox")
        .Op<&DialogScript::scaleUp>("scaleUp")
        .Op<&DialogScript::scaleDown>("scaleDown")
        .Op<&DialogScript::hideDialog>("hideDialog");
}

void DialogScript::Start()
{
    // Start runs once, when the object first becomes active, and replaces whatever text is there.
    // A message set before that first activation would be overwritten by the mission.
    if (const char* mission = MissionOf(GameConstants::activeLevel)) dialogText->text = mission;
}

void DialogScript::hideObjBox()
{
    // With the tutorial seen, CheckTutorial only hides its panel; otherwise it shows the panel,
    // here after the display is back on.
    const bool tutorialSeen = Prefs::GetInt(GameConstants::tutorialTemplate, 0) == 1;
    gameObject()->SetActive(false);
    if (tutorialSeen) {
        gpm->CheckTutorial();
        gpm->allCanvas->SetActive(true);
    } else {
        gpm->allCanvas->SetActive(true);
        gpm->CheckTutorial();
    }
    // The release hides the timer while its dialog is up; the fight after it
    // runs against the clock too, so it comes back with the display.
    gpm->timeImg->SetActive(true);
    gpm->CamHandler->enabled = true;
    // Undoes the pause set by whoever opened the dialog; showObjBox itself does not stop time.
    Time::SetTimeScale(1);
}

void DialogScript::showObjBox(std::string textToShow)
{
    dialogText->text = std::move(textToShow);
    gameObject()->SetActive(true);
}

void DialogScript::scaleUp(std::string textToDisplay)
{
    gameObject()->SetActive(true);
    dialogText->text = std::move(textToDisplay);
    Ref<Animator>(gameObject()->GetComponentInChildren<Animator>())->SetBool("complete", false);
    // The box is up for 3.5 + 1.2 = 4.7 s in all. Both delays run on the game clock, so a pause
    // stretches them.
    Invoke(&DialogScript::scaleDown, 3.5f);
}

void DialogScript::scaleDown()
{
    Ref<Animator>(gameObject()->GetComponentInChildren<Animator>())->SetBool("complete", true);
    Invoke(&DialogScript::hideDialog, 1.2f);
}

void DialogScript::hideDialog()
{
    gameObject()->SetActive(false);
}

} // namespace patrol
