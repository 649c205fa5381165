#include "services/server_icon_ad.h"

#include "platform/anim/sprite_renderer.h"
#include "platform/app/application.h"
#include "platform/app/input.h"
#include "platform/core/lifetime.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/net/web_request.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/settings.h"
#include "services/icon_feed_parser.h"

#include <algorithm>

namespace patrol {
namespace {

// A 3D box around a flat sprite is this deep, in world units.
constexpr float kSpriteColliderDepth = 0.2f;
// The longest wait, in s, between requests for a feed that keeps failing.
constexpr float kMaxErrorWait = 60;

} // namespace

ServerIconAD::ServerIconAD() : fetchURL(Settings::Get().GetString("feedUrl")) {}

void ServerIconAD::Describe(TypeBuilder<ServerIconAD>& t)
{
    t.Field<&ServerIconAD::fetchURL>("fetchURL")
        .Field<&ServerIconAD::AdsPanel>("AdsPanel")
        .Field<&ServerIconAD::iconsPlacements>("iconsPlacements")
        .Field<&ServerIconAD::moreGamesButton>("moreGamesButton")
        .State<&ServerIconAD::adsFetched>("adsFetched")
        .State<&ServerIconAD::waitTime>("waitTime")
        .State<&ServerIconAD::lastEscape>("lastEscape")
        .State<&ServerIconAD::errorWait>("errorWait")
        .Op<&ServerIconAD::MoreGamesClicked>("MoreGamesClicked")
        .Op<&ServerIconAD::CancelMoreGames>("CancelMoreGames")
        .Op<&ServerIconAD::ShowAdsPanel>("ShowAdsPanel")
        .Op<&ServerIconAD::HideAdsPanel>("HideAdsPanel")
        .Op<&ServerIconAD::ShowAdIcon>("ShowAdIcon");
}

void ServerIconAD::Awake()
{
    if (serverAdInstance != nullptr) {
        // Its scene was loaded again: the records fetched earlier stay with the first.
        Destroy(gameObject());
        return;
    }
    serverAdInstance = this;
    DontDestroyOnLoad(gameObject());
    for (const Ref<GameObject>& slot : iconsPlacements) slot->SetActive(false);
    StartCoroutine(FetchAds(fetchURL));
}

void ServerIconAD::Update()
{
    const bool inLevel = SceneManager::GetActiveScene().name == "GamePlay";
    if (inLevel && !buttonPutAway && moreGamesButton->activeSelf()) {
        buttonPutAway = true;
        moreGamesButton->SetActive(false);
    } else if (!inLevel && buttonPutAway) {
        buttonPutAway = false;
        moreGamesButton->SetActive(true);
    }
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // The first scene of the build, the main menu, answers the back key
    // itself (its exit dialog, on the key's release, once consent is given);
    // leaving it here would close that screen before the release. Every other
    // screen goes back to it.
    if (SceneManager::GetActiveScene().buildIndex == 0) return;
    const float now = Time::realtimeSinceStartup();
    if (now - lastEscape <= 1) return;
    lastEscape = now;
    SceneManager::LoadScene(0);
}

Routine ServerIconAD::FetchAds(std::string url)
{
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        co_await WaitSeconds(static_cast<float>(waitTime));
        if (waitTime <= 9) ++waitTime;
        StartCoroutine(FetchAds(url));
        co_return;
    }
    // Even a request refused at once (a bad address) answers in a later
    // frame, so a failure never turns this into a loop within one frame.
    const std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    co_await *request;
    const HttpResponse& response = request->response();
    Log::Write(std::to_string(response.status));
    if (response.networkError || response.status != 200) {
        Log::Write("webRequest.isNetworkError");
        Log::Write(response.error);
        // Backs off on the game clock, like the offline wait, so a headless
        // run asks at the same frames every time.
        const float wait = errorWait;
        errorWait = std::min(errorWait * 2, kMaxErrorWait);
        co_await WaitSeconds(wait);
        StartCoroutine(FetchAds(url));
        co_return;
    }

    // Its size, not its bytes: a server may send anything, binary included.
    Log::Write("Cross-promotion feed: status " + std::to_string(response.status) + ", " +
               std::to_string(response.body.size()) + " bytes");
    IconFeedParser::Result feed = IconFeedParser::Parse(response.body);
    if (!feed.ok) {
        // Not asked for again this run: the server sends what it has.
        Log::Write("Cross-promotion feed rejected: " + feed.error);
        co_return;
    }
    Log::Write(std::to_string(feed.records.size()));
    for (const std::string& text : feed.recordTexts) Log::Write(text);
    KeepRecords(std::move(feed.records));
    adsFetched = true;
    const std::size_t shown = std::min(fetchedAds.size(), iconsPlacements.size());
    for (std::size_t i = 0; i < shown; ++i) iconsPlacements[i]->SetActive(true);
    if (fetchedAds.empty()) AdsPanel->SetActive(false);
}

void ServerIconAD::KeepRecords(std::vector<IconAd> records)
{
    const std::string ownPackage = Application::identifier();
    for (IconAd& ad : records) {
        if (!ad.active || ad.bundle_id == ownPackage) continue;
        // The identifier ends up in a store link the platform opens.
        if (!IconFeedParser::IsPackageIdentifier(ad.bundle_id)) {
            Log::Write("Skipped a promoted app whose bundle_id is not a package identifier");
            continue;
        }
        fetchedAds.push_back(std::move(ad));
    }
    for (std::size_t i = 0; i < fetchedAds.size(); ++i) {
        Log::Write("fetched " + std::to_string(i));
        StartCoroutine(DownloadIcon(i));
    }
}

Routine ServerIconAD::DownloadIcon(std::size_t index)
{
    const std::shared_ptr<WebRequest> request = WebRequest::GetTexture(fetchedAds[index].image_link);
    co_await *request;
    const HttpResponse& response = request->response();
    // An answer that did not decode has no texture: as good as an error.
    if (response.networkError || response.httpError() || !response.texture) {
        Log::Write("www.isNetworkError || www.isHttpError");
        Log::Write(response.error);
        co_return;
    }
    const Texture& downloaded = *response.texture;
    auto texture = std::make_shared<Texture>();
    texture->width = downloaded.width;
    texture->height = downloaded.height;
    texture->pixels = downloaded.pixels;
    texture->name = downloaded.name;
    IconAd& ad = fetchedAds[index];
    ad.myTexture = texture;
    const Sprite::Rect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    ad.spriteRunTime = std::make_shared<const Sprite>(Sprite::Create(texture, whole, 0.5f, 0.5f, 100.0f));
    ad.ready = true;
}

void ServerIconAD::MoreGamesClicked()
{
    if (!fetchedAds.empty()) {
        AdsPanel->SetActive(true);
        moreGamesButton->SetActive(false);
    } else {
        AdsPanel->SetActive(false);
    }
}

void ServerIconAD::CancelMoreGames()
{
    AdsPanel->SetActive(false);
    moreGamesButton->SetActive(true);
}

void ServerIconAD::ShowAdsPanel()
{
    AdsPanel->SetActive(true);
}

void ServerIconAD::HideAdsPanel()
{
    AdsPanel->SetActive(false);
}

void ServerIconAD::ShowAdIcon(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= fetchedAds.size()) return;
    const IconAd& ad = fetchedAds[static_cast<std::size_t>(index)];
    if (!ad.ready) return;
    if (auto* old = GetComponent<BoxCollider>()) Destroy(old);
    Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>();
    renderer->picture = ad.spriteRunTime;
    auto* box = gameObject()->AddComponent<BoxCollider>();
    const Sprite& sprite = *ad.spriteRunTime;
    box->size = Vec3{sprite.rect.width / sprite.pixelsPerUnit, sprite.rect.height / sprite.pixelsPerUnit,
                     kSpriteColliderDepth};
}

} // namespace patrol
