#include "gameplay/timer.h"

#include "gameplay/game_play_manager.h"
#include "platform/core/lifetime.h"
#include "platform/core/mathf.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"

#include <cmath>

namespace patrol {
namespace {

// Seconds on the clock when a level starts.
float StartTimeOf(int level)
{
    switch (level) {
    case 1:
        return 120;
    case 2:
        return 250;
    case 3:
        return 230;
    case 4:
        return 290;
    case 5:
    case 6:
    case 7:
        return 320;
    case 8:
        return 400;
    default:
        return 300;
    }
}

} // namespace

void Timer::Describe(TypeBuilder<Timer>& t)
{
    t.Base<Behaviour>()
        .Field<&Timer::timeLeft>("timeLeft")
        .Field<&Timer::stop>("stop")
        .Field<&Timer::gpm>("gpm")
        .State<&Timer::minutes>("minutes")
        .State<&Timer::seconds>("seconds")
        .State<&Timer::oneTimeCheck>("oneTimeCheck")
        .Field<&Timer::text>("text")
        .Op<&Timer::startTimer>("startTimer");
}

void Timer::Start()
{
    gpm = FindObjectOfType<GamePlayManager>();
    startTimer(StartTimeOf(GameConstants::activeLevel));
}

void Timer::Update()
{
    Tick();
}

void Timer::startTimer(float from)
{
    timeLeft = from;
    stop = false;
    Tick();
    StartCoroutine(ShowTime());
}

void Timer::Tick()
{
    if (stop) return;
    timeLeft -= Time::deltaTime();
    minutes = Mathf::Floor(timeLeft / 60);
    // The cap keeps a remainder of 59.6 from showing as 60.
    seconds = Mathf::Min(std::fmod(timeLeft, 60.0f), 59.0f);
    if (minutes < 0) {
        stop = true;
        minutes = 0;
        seconds = 0;
    }
    WriteText();
    // The level fails at one second left, not at zero; the failure pauses the
    // game, so the countdown normally freezes here and never stops.
    if (timeLeft <= 1 && !oneTimeCheck) {
        gpm->GameOver();
        oneTimeCheck = true;
    }
}

Routine Timer::ShowTime()
{
    while (!stop) {
        WriteText();
        co_await WaitSeconds(0.2f);
    }
}

void Timer::WriteText()
{
    text->text = FormatComposite("{0:0}:{1:00}", {minutes, seconds});
}

} // namespace patrol
