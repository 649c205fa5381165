#pragma once
// The ads SDK's global calls: start-up with a completion callback and the
// iOS option that pauses the app while a full-screen ad covers it.
#include <functional>

namespace patrol {

class MobileAds {
public:
    // `done` runs once the network is ready, on the thread the network
    // raises its events on (see AdNetworkSimulator).
    static void Initialize(std::function<void()> done);
    static void SetiOSAppPauseOnBackground(bool pause);
};

} // namespace patrol
