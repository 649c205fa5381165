#pragma once
// The ad placements: one call per moment of the game flow at which an ad may
// appear. Screens call these and never wait for or look at a result; each
// forwards to the ad network layer, which decides whether anything shows.
namespace patrol {

class KeltoAdHandler {
public:
    KeltoAdHandler() = delete;

    // Stores the player's answer ("ConsentSet" 1 or 0), saves it at once and
    // starts the SDK.
    static void initializeSDK(bool consent);
    static void showBanner();
    static void hideBanner();
    static void showPlayButtonInterstitial();
    static void showExitInterstitial();
    static void showSuccessInterstitial();
    static void showFailureInterstitial();
    static void showPauseRestartInterstitial();
    static void showPauseMenuInterstitial();
};

} // namespace patrol
