#pragma once
// What the banner, interstitial and rewarded objects share: the ad unit they
// were made for, the events every format raises, and the state the simulated
// network keeps for them. Ad objects live in shared_ptrs (each format's
// Create) because the network keeps the ones it still has to answer.
//
// Threads: the operations and the state are for the main thread; the events
// are raised on the main thread or on the network's worker thread (see
// AdNetworkSimulator).
#include "platform/ads/ad_event.h"
#include "platform/ads/reward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace patrol {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat f); // "banner", "interstitial", "rewarded"

enum class AdEventKind { Loaded, FailedToLoad, Opening, Closed, LeftApplication, FailedToShow, EarnedReward };
// "loaded", "failedToLoad", "opening", "closed", "leftApplication", "failedToShow", "earnedReward"
const char* AdEventKindName(AdEventKind k);

struct AdRequest;

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad; // the network's message
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

    // The object answers nothing more once destroyed; loads and shows after
    // that are ignored.
    void Destroy();
    bool destroyed() const { return destroyed_; }

protected:
    AdObject(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
    void Load(const AdRequest& request);
    void ShowAd();
    void HideAd();

    // Raises the event of `kind` on this object (on the raising thread).
    virtual void Deliver(AdEventKind kind, const std::string& message, const Reward& reward);

private:
    friend class AdNetworkSimulator;

    AdFormat format_;
    std::string unitId_;
    // Network state, main thread only.
    bool loaded_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    bool visible_ = true;              // banners show themselves once loaded unless hidden
    std::uint32_t loadGeneration_ = 0; // a new load supersedes the one still pending
};

} // namespace patrol
