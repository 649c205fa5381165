/*
 * Plays a run one look at a time: each Step reads the scene, hands it to that scene's handler and
 * lets as many frames pass as the handler asks for. The handlers steer one another through shared
 * members: shop_ sends both menus to the horse selection, and finishing_ turns the next visit to
 * the level selection into the end of the run. Inside a level the LevelPlayer acts, while GamePlay
 * starts its attempts and books the reward. Watch then passes ads and log errors to the story and
 * stops a run gone quiet.
 */
#include "autopilot/autopilot.h"

#include "platform/core/uniform_draw.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fmt/format.h>

namespace patrol {
namespace {

using nlohmann::json;

// Frames a second of the clock the autopilot plays on (the driver's default).
constexpr double kNominalFps = 60;

// Log lines that mean something went wrong inside the game.
constexpr std::array<std::string_view, 4> kErrorMarks = {"threw", "rror", "failed", "cannot"};

// The first run of digits counts, so "Cost 500" gives 500 and a sign before it is dropped; -1
// therefore means that the text has no digits.
int Number(const std::string& text)
{
    const auto digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? -1 : std::atoi(text.c_str() + digit);
}

} // namespace

bool IsHurriedSeed(std::uint32_t seed)
{
    return seed % 10 == 0;
}

// random_ is shared: the level player takes it by reference and Step draws from it for noise, so
// an extra draw in one shifts what the other gets. Members are initialised in the order the header
// declares them, which puts random_ before level_ and hurried_ before shop_, as both need.
Autopilot::Autopilot(GameView& view, Story& story, AutopilotOptions options)
    : view_(view), story_(story), options_(options), random_(options.seed),
      slips_(options.seed ^ 0x5eedu, {}), level_(view, story, random_), hurried_(IsHurriedSeed(options.seed)),
      shop_(!hurried_)
{
}

bool Autopilot::Step()
{
    if (view_.over() || done_ || stuck_) return false;
    const std::string scene = view_.Scene();
    if (scene != scene_) {
        scene_ = scene;
        story_.Tell(view_.time(), fmt::format("Screen: {}", scene));
        if (scene != "GamePlay") inLevel_ = false;
    }
    int wait = 10;
    if (scene == "MainMenu")
        wait = MainMenu();
    else if (scene == "CharacterSelection")
        wait = HorseSelection();
    else if (scene == "LevelSelection")
        wait = LevelSelection();
    else if (scene == "GamePlay")
        wait = GamePlay();
    else if (!view_.Click("UI/BackButton"))
        view_.Click("Canvas/BackButton");
    // Comes before Watch and the frames, so a finished run is neither judged stuck nor played on.
    if (done_) return false;
    Watch();
    if (stuck_) return false;
    if (options_.noise > 0 && Uniform01(random_) < options_.noise)
        for (const std::string& line : slips_.Slip()) view_.Input(line);
    view_.Frames(wait);
    story_.Progress(fmt::format("level {}/{}  {}  game time {:.0f} s", std::max(playing_, 1),
                                options_.lastLevel, scene_, view_.time()));
    return true;
}

int Autopilot::MainMenu()
{
    if (view_.Shown("PrivacyCanvas/PrivacyPanel")) {
        view_.Click("PrivacyCanvas/PrivacyPanel/AcceptButton");
        story_.Tell(view_.time(), "The privacy question: accepted");
        return 30;
    }
    if (view_.Shown("ExitCanvas/ExitPanel")) {
        view_.Click("ExitCanvas/ExitPanel/NoButton");
        return 10;
    }
    if (shop_) {
        view_.Click("Canvas/HorsesButton");
        return 10;
    }
    if (view_.Click("Canvas/PlayButton") && hurried_ && playing_ == 0)
        story_.Tell(view_.time(), "In a hurry: Play at once, no horse chosen");
    return 10;
}

// Takes several looks: a dialog or the free coins button returns early, and shop_ is cleared only
// at the end, so the menus keep leading here until a horse is chosen. The tour of the horses is
// one call that runs its own frames.
int Autopilot::HorseSelection()
{
    if (view_.Shown("UI/CongratulationsPanel")) {
        view_.Click("UI/CongratulationsPanel/OkButton");
        return 10;
    }
    if (view_.Shown("UI/StoreDialog")) {
        const std::string said = view_.Text("UI/StoreDialog/DialogText").value_or("");
        if (!videoAsked_) {
            videoAsked_ = true;
            story_.Tell(view_.time(), fmt::format("Free coins: \"{}\" Yes", said));
            view_.Click("UI/StoreDialog/ContinueButton");
            return 30;
        }
        // Still open after the video: it says why.
        story_.Tell(view_.time(), fmt::format("Free coins: \"{}\"", said));
        view_.Click("UI/StoreDialog/CloseButton");
        return 10;
    }
    coins_ = Number(view_.Text("UI/CoinPanel/CurrencyCount").value_or(""));
    if (!freeCoinsTaken_ && view_.Shown("UI/FreeCoinsButton")) {
        freeCoinsTaken_ = true;
        videoAsked_ = false;
        story_.Tell(view_.time(),
                    fmt::format("Horse selection with {} coins: free coins for a video", coins_));
        view_.Click("UI/FreeCoinsButton");
        return 10;
    }
    // Look at each horse in turn; buy the dearest one the coins allow.
    int best = 1;
    std::string bestName;
    cheapestLocked_ = -1;
    for (int turn = 0; turn < 3; ++turn) {
        int shown = 0;
        for (int k = 1; k <= 3; ++k)
            if (view_.Active(fmt::format("Cars/Horse{}", k))) shown = k;
        const std::string name = view_.Text(fmt::format("Cars/Horse{}/Name", shown)).value_or("");
        if (view_.Shown("UI/LockImg")) {
            int price = -1;
            for (const char* text : {"UI/Level4UnlockText", "UI/Level6UnlockText"})
                if (view_.Shown(text)) price = Number(view_.Text(text).value_or(""));
            // The lock is looked at again after the press: if it is still there, the purchase did
            // not take and the price competes for cheapestLocked_, like that of a horse too dear
            // to try.
            if (price >= 0 && price <= coins_ && view_.Click("UI/UnlockButton") &&
                !view_.Shown("UI/LockImg")) {
                story_.Tell(view_.time(), fmt::format("Bought the {} horse for {} coins", name, price));
                coins_ = Number(view_.Text("UI/CoinPanel/CurrencyCount").value_or(""));
                view_.Frames(20);
                view_.Click("UI/CongratulationsPanel/OkButton");
            } else if (price >= 0 && (cheapestLocked_ < 0 || price < cheapestLocked_)) {
                cheapestLocked_ = price;
            }
        }
        // A horse bought just now has lost its lock and counts here. The highest number wins
        // whatever the order of the tour: with 1 and 2 open and 3 locked, best ends at 2.
        if (!view_.Shown("UI/LockImg") && shown >= best) {
            best = shown;
            bestName = name;
        }
        view_.Click("UI/NextButton");
        view_.Frames(8);
    }
    for (int turn = 0; turn < 3 && !view_.Active(fmt::format("Cars/Horse{}", best)); ++turn) {
        view_.Click("UI/NextButton");
        view_.Frames(8);
    }
    view_.Click("UI/SelectButton");
    story_.Tell(view_.time(), fmt::format("Riding the {} horse", bestName));
    shop_ = false;
    return 10;
}

// The last level without a lock on screen wins, so locks on 4 to 8 give 3. A lock that cannot be
// seen counts as open too; LevelSelection asks anew at each look.
int Autopilot::HighestOpenLevel()
{
    int open = 1;
    for (int k = 2; k <= 8; ++k)
        if (!view_.Shown(fmt::format("UI/Levels/Level{}/Lock", k))) open = k;
    return open;
}

int Autopilot::LevelSelection()
{
    if (view_.Shown("UI/PlayPanel")) {
        view_.Click("UI/PlayPanel/PlayButton");
        return 10;
    }
    // Tested before shop_, which the last win may have set as well: the run ends instead of going
    // shopping.
    if (finishing_) {
        done_ = true;
        return 0;
    }
    if (shop_) {
        view_.Click("UI/HorsesButton");
        return 10;
    }
    playing_ = std::min(HighestOpenLevel(), options_.lastLevel);
    // The screen fades in from black: until it clears its buttons take no
    // press, and the choice is told once it took.
    if (view_.Click(fmt::format("UI/Levels/Level{}", playing_)))
        story_.Tell(view_.time(), fmt::format("Level {} chosen", playing_));
    return 10;
}

int Autopilot::GamePlay()
{
    // While the scene stays GamePlay, a panel that has gone is the sign that the game moved on:
    // after a completion the next level begins, after a failure the same level is retried, which
    // keeps the attempt count. A restart needs no panel to go first.
    if (!inLevel_) {
        inLevel_ = true;
        level_.Begin(std::max(playing_, 1));
    } else if (level_.complete() && !view_.Shown("Menus/LevelCompletePanel")) {
        playing_ = level_.level() + 1;
        level_.Begin(playing_);
    } else if ((level_.failed() && !view_.Shown("Menus/LevelFailPanel")) || level_.restarted()) {
        level_.Retry();
    }
    // Taken before Tick so that the win is booked once, in the very look that completes the level;
    // Tick has by then handed the result to the story.
    const bool wasComplete = level_.complete();
    const int wait = level_.Tick();
    if (!wasComplete && level_.complete()) {
        const LevelResult& r = story_.results().back();
        if (coins_ >= 0) coins_ += r.coins;
        if (r.level >= options_.lastLevel) finishing_ = true;
        // With 300 coins, a cheapest locked horse at 500 and a reward of 250, coins_ reaches 550
        // and the shop is visited again.
        if (!hurried_ && cheapestLocked_ >= 0 && coins_ >= cheapestLocked_) shop_ = true;
        // Begin clears this choice, so it is made anew at each win, before the panel is answered.
        level_.LeaveForLevels(finishing_ || shop_);
    }
    return wait;
}

void Autopilot::Watch()
{
    if (story_.lines() != lastLines_) {
        lastLines_ = story_.lines();
        lastProgressAt_ = view_.time();
        lastProgressFrame_ = view_.frame();
    }
    for (const json& record : view_.Ads()) {
        if (record.contains("call")) {
            const bool playing = scene_ == "GamePlay";
            // The completion's ads come with its panel, which may be up
            // before the level player has looked at it.
            const bool completed = playing && (level_.complete() || view_.Shown("Menus/LevelCompletePanel") ||
                                               view_.Shown("Menus/RateUsPanel"));
            story_.Ad({record.value("call", ""), record.value("format", ""), scene_,
                       playing ? level_.level() : 0, completed});
            continue;
        }
        const std::string event = record.value("event", "");
        if (event == "opening")
            story_.Tell(view_.time(), fmt::format("Ad shown: {}", record.value("format", "")));
        else if (event == "earnedReward")
            story_.Tell(view_.time(), "The video was watched to its end: reward earned");
        else if (event == "failedToShow")
            story_.Tell(view_.time(), fmt::format("Ad not shown: {}", record.value("message", "")));
    }
    // Log hands out what came since its last call, so lines wait for the next half second of game
    // time instead of being skipped.
    if (view_.time() >= nextWatchAt_) {
        nextWatchAt_ = view_.time() + 0.5;
        for (const json& line : view_.Log()) {
            const std::string text = line.is_string() ? line.get<std::string>() : line.dump();
            // The search minds case, and "rror" catches both "Error" and "error".
            if (std::any_of(kErrorMarks.begin(), kErrorMarks.end(),
                            [&](std::string_view mark) { return text.find(mark) != std::string::npos; }))
                story_.Tell(view_.time(), fmt::format("Error in the log: {}", text));
        }
    }
    // The game's clock stands still while it is paused: frames count too, so
    // a run held on a paused screen it cannot answer stops as well.
    const double quiet = std::max(view_.time() - lastProgressAt_,
                                  static_cast<double>(view_.frame() - lastProgressFrame_) / kNominalFps);
    // At the default 60 s a paused game is given up after more than 3600 frames without a story
    // line, since 3600 / 60 is exactly 60. The second limit ends a run that keeps telling but does
    // not finish.
    if (quiet > options_.stuckSeconds) {
        stuck_ = true;
        story_.Tell(view_.time(), fmt::format("Stuck: nothing has happened for {:.0f} s (seed {})",
                                              options_.stuckSeconds, options_.seed));
    } else if (std::max(view_.time(), static_cast<double>(view_.frame()) / kNominalFps) >
               options_.giveUpSeconds) {
        stuck_ = true;
        story_.Tell(view_.time(), fmt::format("Out of time after {:.0f} s of game time (seed {})",
                                              options_.giveUpSeconds, options_.seed));
    }
}

} // namespace patrol
