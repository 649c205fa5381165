#pragma once
// A rewarded video of its own, apart from the ad layer's: the first copy that
// starts in a run loads one video a second later, a button shows it, and the
// copy only logs on which screen the reward was earned. It pays nothing and
// loads no second video. Its request carries the player's consent answer as
// the ad layer's do.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>
#include <string>

namespace patrol {

class RewardedAd;
class Text;

class RewardedVideo final : public Behaviour {
public:
    enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };

    ActiveScene activeScene = ActiveScene::MainMenu; // the screen this copy sits on
    // Optional: where the screen says there is no video to show, for
    // `notReadySeconds`, so a press that finds none is not met by nothing.
    Ref<Text> notReadyText;
    float notReadySeconds = 3;

    // Shared by every copy for the whole run.
    static inline std::string NetworkRewardedVideoID = "test-rewarded";
    static inline std::string RewardedInterstitialFinal; // the unit chosen at the first start
    static inline std::string adUnitId;                  // the unit of the object being loaded
    static inline std::shared_ptr<RewardedAd> rewardedAd;
    static inline bool FirstTimeFlag = false;

    void Start() override;
    void ShowRewardedAd();
    void CreateAndLoadRewardedAd();
    void hideNotReady();

    static void Describe(TypeBuilder<RewardedVideo>& t);
};

} // namespace patrol
