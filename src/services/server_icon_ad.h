#pragma once
// The cross-promotion panel: the one persistent behaviour that fetches the
// feed of promoted apps once per run (waiting for the network and retrying
// until it succeeds), keeps the records that apply, downloads their icons and
// drives the more-games panel. On the back key it takes every screen but the
// first scene of the build (the main menu) back to that first scene. Its
// More Games button stays off the level's screen, where the controls are:
// it is hidden while the gameplay scene is shown and back after it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "services/icon_ad.h"

#include <string>
#include <vector>

namespace patrol {

class GameObject;

class ServerIconAD final : public Behaviour {
public:
    ServerIconAD(); // fetchURL defaults to the "feedUrl" setting

    std::string fetchURL;           // the feed
    std::vector<IconAd> fetchedAds; // kept records, in feed order
    bool adsFetched = false;        // fetched and filtered successfully
    int waitTime = 1; // s before the next check while offline (1 to 10); also the slots' polling interval
    Ref<GameObject> AdsPanel;
    std::vector<Ref<GameObject>> iconsPlacements; // slot i stands for record i
    Ref<GameObject> moreGamesButton;
    float lastEscape = 0; // real time of the last back-key press acted on

    static inline Ref<ServerIconAD> serverAdInstance;

    void Awake() override;
    void Update() override;

    void MoreGamesClicked();
    void CancelMoreGames();
    void ShowAdsPanel();
    void HideAdsPanel();
    // Puts record `index`'s icon on this object's sprite renderer and gives it
    // a box collider of the icon's size.
    void ShowAdIcon(int index);

    static void Describe(TypeBuilder<ServerIconAD>& t);

private:
    Routine FetchAds(std::string url);
    Routine DownloadIcon(std::size_t index);
    void KeepRecords(std::vector<IconAd> records);

    // s of game time before the request after an error or a status other
    // than 200: 1, 2, 4 ... up to 60, so a server that is down is not asked
    // once a frame. Reset by nothing: the fetch ends with its first success.
    float errorWait = 1;
    bool buttonPutAway = false; // moreGamesButton hidden for the level in play
};

} // namespace patrol
