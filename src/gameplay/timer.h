#pragma once
// The mission countdown: seconds left shown as minutes and seconds on the
// heads-up display, the level failed through the gameplay manager once the
// last second is reached, and the seconds left handed to the completion
// reward. It runs on the game clock, so every pause (briefing, dialogs, the
// pause panel, completion, failure) freezes it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;
class Text;

class Timer final : public Behaviour {
public:
    float timeLeft = 300; // s
    bool stop = false;    // the countdown went below zero; the display routine ends
    Ref<GamePlayManager> gpm;
    Ref<Text> text; // the timer display

    void Start() override;
    void Update() override;

    // Restarts the countdown from `from` seconds, ticks once at once and
    // starts the display routine.
    void startTimer(float from);

    static void Describe(TypeBuilder<Timer>& t);

private:
    void Tick();
    // Rewrites the display every 0.2 s of game time until the countdown stops.
    Routine ShowTime();
    void WriteText();

    float minutes = 0;         // whole minutes left
    float seconds = 0;         // seconds within the minute, at most 59
    bool oneTimeCheck = false; // the level failure has been requested
};

} // namespace patrol
