/*
 * Loads a video into a static object shared by the copies of this behaviour and logs what becomes
 * of it. The first Start claims the shared flag, fixes the unit and schedules the load; after
 * that, another copy's button can show the same video. The SDK handlers capture a queue pointer
 * and text but no component, so they still work when the copy that attached them is gone. A press
 * that finds no video shows a line on the optional text, and a timed call hides it again.
 */
#include "services/rewarded_video.h"

#include "platform/ads/rewarded_ad.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/ui/text.h"
#include "services/mob_ads_network.h"

namespace patrol {
namespace {

const char* SuccessLine(RewardedVideo::ActiveScene scene)
{
    switch (scene) {
    case RewardedVideo::ActiveScene::MainMenu:
        return "onSuccess: MM";
    case RewardedVideo::ActiveScene::Selection:
        return "onSuccess: SS";
    case RewardedVideo::ActiveScene::Level:
        return "onSuccess: LS";
    case RewardedVideo::ActiveScene::Gameplay:
        return "onSuccess: GP";
    }
    // Reached only by a number outside the four enumerators, which is then logged as the main
    // menu.
    return "onSuccess: MM";
}

// The handlers only log, but on the main thread like every other SDK event,
// so the lines keep their place among the game's own.
std::function<void()> LogOnMain(std::string line)
{
    HandOverQueue* queue = &Engine::Current().handOver();
    // The line is copied into each posted call, not moved, so the handler still has its text if
    // the event is raised again.
    return [queue, line = std::move(line)] { queue->Post([line] { Log::Write(line); }); };
}

std::function<void(std::string)> LogOnMainWithMessage(std::string prefix)
{
    HandOverQueue* queue = &Engine::Current().handOver();
    return [queue, prefix = std::move(prefix)](std::string message) {
        // Joined before posting, so the queued call owns the complete text.
        queue->Post([line = prefix + message] { Log::Write(line); });
    };
}

} // namespace

void RewardedVideo::Describe(TypeBuilder<RewardedVideo>& t)
{
    // Several of these members are static, so a value set through one copy is seen by the others.
    t.Field<&RewardedVideo::activeScene>("activeScene")
        .Field<&RewardedVideo::NetworkRewardedVideoID>("NetworkRewardedVideoID")
        .State<&RewardedVideo::RewardedInterstitialFinal>("RewardedInterstitialFinal")
        .State<&RewardedVideo::adUnitId>("adUnitId")
        .State<&RewardedVideo::FirstTimeFlag>("FirstTimeFlag")
        .Op<&RewardedVideo::ShowRewardedAd>("ShowRewardedAd")
        .Field<&RewardedVideo::notReadyText>("notReadyText")
        .Field<&RewardedVideo::notReadySeconds>("notReadySeconds")
        .Op<&RewardedVideo::CreateAndLoadRewardedAd>("CreateAndLoadRewardedAd")
        .Op<&RewardedVideo::hideNotReady>("hideNotReady");
}

void RewardedVideo::Start()
{
    if (FirstTimeFlag) return;
    FirstTimeFlag = true;
    // Fixes the unit now: a change to NetworkRewardedVideoID during the one-second delay does not
    // affect the load.
    RewardedInterstitialFinal = NetworkRewardedVideoID;
    // Game clock: the call is dropped if this copy's scene goes first.
    Invoke(&RewardedVideo::CreateAndLoadRewardedAd, 1);
}

void RewardedVideo::CreateAndLoadRewardedAd()
{
    adUnitId = RewardedInterstitialFinal;
    rewardedAd = RewardedAd::Create(adUnitId);
    rewardedAd->OnAdLoaded.Add(LogOnMain("RewardedAdLoaded event received"));
    rewardedAd->OnAdFailedToLoad.Add(
        LogOnMainWithMessage("RewardedAdFailedToLoad event received with message: "));
    rewardedAd->OnAdOpening.Add(LogOnMain("RewardedAdOpening event received"));
    rewardedAd->OnAdFailedToShow.Add(
        LogOnMainWithMessage("RewardedAdFailedToShow event received with message: "));
    // The text is settled at load time from this copy's screen, so the same line is logged even
    // when a copy on another screen shows the video.
    std::function<void()> success = LogOnMain(SuccessLine(activeScene));
    rewardedAd->OnUserEarnedReward.Add([success](const Reward&) { success(); });
    rewardedAd->OnAdClosed.Add(LogOnMain("RewardedAdClosed event received"));
    // Built as every other request, so a player who declined gets no
    // personalised video here either.
    rewardedAd->LoadAd(MobAdsNetwork::CreateAdRequest());
}

void RewardedVideo::ShowRewardedAd()
{
    // The pointer is null until the delayed load has run, so an early press takes the path below.
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    Log::Write("Rewarded ad is not ready yet");
    if (!notReadyText) return;
    notReadyText->text = "No video to watch at the moment";
    notReadyText->gameObject()->SetActive(true);
    // Drops the hide left from an earlier press, so the text stays its full time after the latest
    // one: with 3 s, presses at 0 s and 2 s hide it at 5 s, not at 3 s.
    CancelInvoke("hideNotReady");
    Invoke(&RewardedVideo::hideNotReady, notReadySeconds);
}

void RewardedVideo::hideNotReady()
{
    // Tested again because the text may have gone since the call was scheduled.
    if (notReadyText) notReadyText->gameObject()->SetActive(false);
}

} // namespace patrol
