#pragma once
// The objective dialog: a modal box with one text. It tells the level's
// mission when the level starts and every later mission message; while it
// is up the game is paused, and its close button lets time run again.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace patrol {

class GamePlayManager;
class Text;

class DialogScript final : public Behaviour {
public:
    Ref<Text> dialogText;
    Ref<GamePlayManager> gpm;

    // The first activation (by the level setup) shows the level's mission.
    void Start() override;

    // The close button: hides the dialog, brings back the heads-up display
    // (the timer included) and the camera handler, offers the tutorial and
    // lets time run.
    void hideObjBox();
    void showObjBox(std::string textToShow);
    // A message that closes itself: "complete" animates it out after 3.5 s
    // and the dialog hides 1.2 s later (game clock).
    void scaleUp(std::string textToDisplay);
    void scaleDown();
    void hideDialog();

    static void Describe(TypeBuilder<DialogScript>& t);
};

} // namespace patrol
