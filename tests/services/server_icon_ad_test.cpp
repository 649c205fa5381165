/*
 * Runs the cross-promotion panel against canned HTTP answers, from fetching the feed to showing
 * icons and opening store links. A test registers the feed's answer first, then builds the panel,
 * then runs frames until the result is there, because answers finish on another thread. Waits
 * between requests follow the game clock, so they are tested by counting frames, and the log tells
 * how many answers have come. The panel is a single instance that outlives scene loads, which the
 * later tests on second copies and the back key rely on.
 */
#include "platform/anim/sprite_renderer.h"
#include "platform/app/input_system.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/net/network_system.h"
#include "platform/net/test_png.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/temp_dir.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/promo_icon_button.h"
#include "services/server_icon_ad.h"
#include "services/services_fixture.h"
#include "state/store_settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace patrol {
namespace {

// Canned answers are found by a piece of the address: "feed.test" picks out this one, and "icon-"
// the icon files named in the records.
constexpr const char* kFeedUrl = "http://feed.test/more-games.json";

class ServicesCrossPromo : public test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        client = &NetworkSystem::Of(*engine).client();
        // Answers for every icon unless a test adds its own. The picture is 4 wide and 2 high, so
        // swapped sides would show, and its 8 pixels take 32 bytes.
        client->AddCannedAnswer("icon-", 200, test::MakePng(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)));
    }

    // Each answer to the feed request logs its status code as a line of its own.
    static int FeedAnswers(const std::string& status)
    {
        // Whole lines are compared, so "200" does not match "status 200, 2 bytes". Peek() leaves
        // the log in place, and the count therefore grows through a test.
        const auto lines = Log::Peek();
        return static_cast<int>(std::count(lines.begin(), lines.end(), status));
    }

    // The panel as a scene holds it: built in one batch, so its fields are set
    // before it wakes.
    ServerIconAD* MakePanel(int placements = 3)
    {
        engine->BeginBatch();
        GameObject* root = GameObject::Create("CrossPromo");
        auto* panel = root->AddComponent<ServerIconAD>();
        panel->fetchURL = kFeedUrl;
        panel->AdsPanel = GameObject::Create("AdsPanel", root->transform());
        panel->moreGamesButton = GameObject::Create("MoreGames", root->transform());
        for (int i = 0; i < placements; ++i)
            panel->iconsPlacements.push_back(
                GameObject::Create("Icon" + std::to_string(i), panel->AdsPanel->transform()));
        engine->EndBatch({root});
        return panel;
    }

    // The text is joined without escaping, so the arguments must hold no quotes or backslashes.
    static std::string Record(const std::string& bundle, bool active, const std::string& icon)
    {
        return R"({"id":1,"bundle_id":")" + bundle + R"(","image_url":"x","active":)" +
               (active ? "true" : "false") + R"(,"image_link":"http://icons.test/)" + icon +
               R"(","hit_link":"y"})";
    }

    void ServeFeed(const std::string& body, long status = 200)
    {
        client->AddCannedAnswer("feed.test", status, body);
    }

    bool Fetched(ServerIconAD* panel)
    {
        // adsFetched alone is not enough, since the icons come in after the feed. With no records
        // kept the loop has nothing to wait for, and an empty feed passes as soon as it is read.
        return RunUntil([panel] {
            if (!panel->adsFetched) return false;
            for (const IconAd& ad : panel->fetchedAds)
                if (!ad.ready) return false;
            return true;
        });
    }

    HttpClient* client = nullptr;
};

TEST_F(ServicesCrossPromo, KeepsActiveRecordsOfOtherAppsAndDownloadsTheirIcons)
{
    // One record for each reason to drop it, inactive and the running app itself, and then one to
    // keep.
    ServeFeed("[" + Record("com.other.inactive", false, "icon-a.png") + ", " +
              Record(Application::identifier(), true, "icon-b.png") + ",\n" +
              Record("com.other.game", true, "icon-c.png") + "]");
    ServerIconAD* panel = MakePanel();
    EXPECT_FALSE(panel->iconsPlacements[0]->activeSelf()) << "slots start off";
    ASSERT_TRUE(Fetched(panel));
    ASSERT_EQ(panel->fetchedAds.size(), 1u);
    const IconAd& kept = panel->fetchedAds[0];
    EXPECT_EQ(kept.bundle_id, "com.other.game");
    EXPECT_TRUE(kept.ready);
    EXPECT_EQ(kept.myTexture->width, 4);
    EXPECT_EQ(kept.spriteRunTime->rect.width, 4);
    EXPECT_EQ(kept.spriteRunTime->pixelsPerUnit, 100);
    EXPECT_TRUE(panel->iconsPlacements[0]->activeSelf());
    EXPECT_FALSE(panel->iconsPlacements[1]->activeSelf());
    // The number is the place among the kept records: this one is third in the feed but logs 0.
    EXPECT_TRUE(Logged("fetched 0"));
    EXPECT_FALSE(Logged("fetched 1"));

    panel->MoreGamesClicked();
    EXPECT_TRUE(panel->AdsPanel->activeSelf());
    EXPECT_FALSE(panel->moreGamesButton->activeSelf());
    panel->CancelMoreGames();
    EXPECT_FALSE(panel->AdsPanel->activeSelf());
    EXPECT_TRUE(panel->moreGamesButton->activeSelf());
    kept.CallIcon();
    EXPECT_EQ(Application::DrainOpenedLinks(),
              std::vector<std::string>{StoreSettings::appDetailsPrefix + "com.other.game"});
}

TEST_F(ServicesCrossPromo, EmptyFeedSwitchesThePanelOff)
{
    ServeFeed("[]");
    ServerIconAD* panel = MakePanel();
    ASSERT_TRUE(Fetched(panel));
    EXPECT_TRUE(Logged("Cross-promotion feed: status 200, 2 bytes"));
    EXPECT_TRUE(panel->fetchedAds.empty());
    EXPECT_FALSE(panel->AdsPanel->activeSelf());
    // With no record to show, a click must not hide the button in favour of an empty panel.
    panel->MoreGamesClicked();
    EXPECT_FALSE(panel->AdsPanel->activeSelf());
    EXPECT_TRUE(panel->moreGamesButton->activeSelf()) << "left as it was";
}

TEST_F(ServicesCrossPromo, OfflineWaitsGrowByASecondAtEachCheck)
{
    ServeFeed("[" + Record("com.other.game", true, "icon-c.png") + "]");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    ServerIconAD* panel = MakePanel();
    // The checks fall at 1, 3, 6, 10 and 15 s, which leaves a wait of 6 s and the next check at 21
    // s.
    Seconds(20);
    EXPECT_EQ(panel->waitTime, 6) << "checks after 1, 2, 3, 4 and 5 s";
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(0.9);
    EXPECT_EQ(FeedAnswers("200"), 0) << "online, but the next check is at 21 s";
    Seconds(0.1);
    // The check that finds the network adds its second too, from 6 to 7.
    EXPECT_EQ(panel->waitTime, 7);
    EXPECT_TRUE(Fetched(panel));
    EXPECT_EQ(FeedAnswers("200"), 1);
}

TEST_F(ServicesCrossPromo, WaitsStopGrowingAtTenSeconds)
{
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    ServerIconAD* panel = MakePanel();
    // 65 s in all. The check at 55 s ends the first 10 s wait and would make the next one 11; the
    // second 10 s wait shows that it stays at 10.
    Seconds(1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 10);
    EXPECT_EQ(panel->waitTime, 10);
}

TEST_F(ServicesCrossPromo, ErrorAnswersAreRetriedAfterGrowingWaits)
{
    ServeFeed("down for maintenance", 500);
    ServerIconAD* panel = MakePanel();
    ASSERT_TRUE(RunUntil([] { return FeedAnswers("500") >= 1; }));
    EXPECT_TRUE(Logged("webRequest.isNetworkError"));
    EXPECT_TRUE(Logged("HTTP/1.1 500"));
    // Each wait is on the game clock from the failed answer, doubling up to
    // a minute: nine requests in three minutes, where a retry at once would
    // ask every frame.
    for (const int wait : {1, 2, 4, 8, 16, 32, 60, 60}) {
        // Taken anew in each round, because a wait starts from the answer that ended the round
        // before.
        const int before = FeedAnswers("500");
        Seconds(wait - 0.1);
        EXPECT_EQ(FeedAnswers("500"), before) << "asked again before " << wait << " s";
        Seconds(0.1);
        // The request is due now, but its answer comes from another thread and may take some more
        // frames.
        ASSERT_TRUE(RunUntil([before] { return FeedAnswers("500") > before; })) << wait;
    }
    EXPECT_EQ(panel->waitTime, 1) << "the offline wait is not touched by errors";

    ServeFeed("[" + Record("com.other.game", true, "icon-c.png") + "]");
    // The wait has reached its cap, so 60 s is enough to get to the next request, which meets the
    // good answer.
    Seconds(60);
    EXPECT_TRUE(Fetched(panel));
}

TEST_F(ServicesCrossPromo, BodyOverTheCapIsRefused)
{
    const std::string record = Record("com.other.game", true, "icon-c.png");
    // Whole records are added until the text passes the client's default cap. The body stays
    // well-formed JSON, so its size is the only reason to refuse it.
    std::string body = "[" + record;
    while (body.size() <= HttpClient::Options{}.textCap) body += "," + record;
    ServeFeed(body + "]");
    ServerIconAD* panel = MakePanel();
    // Here the helper counts the error line instead of a status code; it takes any exact log line.
    ASSERT_TRUE(RunUntil([] { return FeedAnswers("webRequest.isNetworkError") >= 2; }));
    EXPECT_TRUE(Logged("Response body too large"));
    EXPECT_FALSE(panel->adsFetched);
    EXPECT_TRUE(panel->fetchedAds.empty());
}

TEST_F(ServicesCrossPromo, OversizedIconIsRefusedBeforeDecoding)
{
    // Only a header, claiming 4000 by 4000 pixels. At four bytes a pixel, decoding would need 64
    // million bytes, so the size has to be judged from the header.
    client->AddCannedAnswer("icon-huge", 200, test::MakePngHeader(4000, 4000));
    ServeFeed("[" + Record("com.other.game", true, "icon-huge.png") + "]");
    ServerIconAD* panel = MakePanel();
    // Fetched() would run into its time limit here: the refused icon's record stays in the list
    // with ready false.
    ASSERT_TRUE(RunUntil([this] { return Logged("www.isNetworkError || www.isHttpError"); }));
    EXPECT_TRUE(Logged("Image too large"));
    ASSERT_EQ(panel->fetchedAds.size(), 1u);
    EXPECT_FALSE(panel->fetchedAds[0].ready);
    EXPECT_EQ(panel->fetchedAds[0].myTexture, nullptr);
}

TEST_F(ServicesCrossPromo, RecordsWithHostilePackageIdentifiersAreSkipped)
{
    // The identifier is appended to the store link, so spaces and shell signs, an extra id
    // parameter and an empty name are each turned down. The last record shows that dots, digits
    // and an underscore are accepted.
    ServeFeed("[" + Record("com.evil --args; rm -rf ~", true, "icon-a.png") + "," +
              Record("com.evil&id=other", true, "icon-a.png") + "," + Record("", true, "icon-a.png") + "," +
              Record("com.other_app.v2", true, "icon-c.png") + "]");
    ServerIconAD* panel = MakePanel();
    ASSERT_TRUE(Fetched(panel));
    ASSERT_EQ(panel->fetchedAds.size(), 1u);
    EXPECT_EQ(panel->fetchedAds[0].bundle_id, "com.other_app.v2");
    EXPECT_TRUE(Logged("Skipped a promoted app whose bundle_id is not a package identifier"));
}

TEST_F(ServicesCrossPromo, MalformedFeedKeepsNothingAndIsNotAskedForAgain)
{
    // The first record is good and the second has a number for its bundle_id. One bad record
    // rejects the whole feed, including the good one before it.
    ServeFeed("[" + Record("com.other.game", true, "icon-c.png") + ", {\"bundle_id\": 7}]");
    ServerIconAD* panel = MakePanel();
    ASSERT_TRUE(RunUntil([this] { return Logged("Cross-promotion feed rejected"); }));
    // Twice the first retry wait after an error answer, so a retry would have shown up as a second
    // "200".
    Seconds(2);
    EXPECT_TRUE(panel->fetchedAds.empty());
    EXPECT_FALSE(panel->adsFetched);
    EXPECT_EQ(FeedAnswers("200"), 1);
    EXPECT_FALSE(panel->iconsPlacements[0]->activeSelf());
}

TEST_F(ServicesCrossPromo, TheFeedIsLoggedByItsSizeNotItsBytes)
{
    // The length is given because the text contains a zero byte, where a plain C string would end.
    const std::string binary("\x89PNG\r\n\x1a\n\x00\x01\xff not a feed", 22);
    ServeFeed(binary);
    MakePanel();
    ASSERT_TRUE(RunUntil([] { return Logged("Cross-promotion feed rejected"); }));
    EXPECT_TRUE(Logged("Cross-promotion feed: status 200, 22 bytes"));
    for (const std::string& line : Log::Peek()) EXPECT_EQ(line.find("not a feed"), std::string::npos) << line;
}

TEST_F(ServicesCrossPromo, SecondPanelRemovesItselfAndTheRecordsStay)
{
    ServeFeed("[" + Record("com.other.game", true, "icon-c.png") + "]");
    ServerIconAD* first = MakePanel();
    ASSERT_TRUE(Fetched(first));
    engine->ReplaceActiveScene("Other", 1);
    ServerIconAD* second = MakePanel();
    // No frame has run since MakePanel(), so the second panel removed itself while waking at the
    // end of the batch.
    EXPECT_FALSE(second->alive());
    EXPECT_EQ(ServerIconAD::serverAdInstance.get(), first);
    EXPECT_EQ(first->fetchedAds.size(), 1u);
    EXPECT_EQ(FeedAnswers("200"), 1) << "the feed is fetched once";
}

TEST_F(ServicesCrossPromo, PromoSlotsShowTheirIconOrStayHidden)
{
    ServeFeed("[" + Record("com.other.one", true, "icon-a.png") + "," +
              Record("com.other.two", true, "icon-b.png") + "]");
    ServerIconAD* panel = MakePanel();
    // The index is set before any frame runs, so the slot has it when it first looks for its
    // record.
    auto makeSlot = [](int index) {
        GameObject* g = GameObject::Create("Slot" + std::to_string(index));
        g->AddComponent<Image>();
        g->AddComponent<Button>();
        auto* slot = g->AddComponent<PromoIconButton>();
        slot->indexOfAd = index;
        return slot;
    };
    PromoIconButton* shown = makeSlot(1);
    // The feed has two records, so the valid indices are 0 and 1.
    PromoIconButton* outOfRange = makeSlot(4);
    engine->Frame();
    // Picture and button are both off until the icon is there, so an empty slot can't be clicked.
    EXPECT_FALSE(shown->GetComponent<Image>()->enabled);
    EXPECT_FALSE(shown->GetComponent<Button>()->enabled);
    ASSERT_TRUE(Fetched(panel));
    Seconds(2); // the slots poll every waitTime (1 s) seconds
    EXPECT_TRUE(shown->showingAd);
    EXPECT_TRUE(shown->GetComponent<Image>()->enabled);
    EXPECT_TRUE(shown->GetComponent<Image>()->runtimeSprite.has_value());
    EXPECT_TRUE(shown->GetComponent<Button>()->Click());
    EXPECT_EQ(Application::DrainOpenedLinks(),
              std::vector<std::string>{StoreSettings::appDetailsPrefix + "com.other.two"});
    EXPECT_FALSE(outOfRange->showingAd);
    EXPECT_FALSE(outOfRange->GetComponent<Image>()->enabled);
    // The count covers the whole scheduler, so the panel's own routines and the filled slot's
    // polling have ended as well.
    EXPECT_EQ(engine->scheduler().routineCount(), 0u) << "the out-of-range slot stopped polling";
}

TEST_F(ServicesCrossPromo, ShowAdIconPutsTheIconOnTheSprite)
{
    ServeFeed("[" + Record("com.other.game", true, "icon-c.png") + "]");
    ServerIconAD* panel = MakePanel();
    auto* renderer = panel->gameObject()->AddComponent<SpriteRenderer>();
    panel->ShowAdIcon(0); // not ready yet: nothing
    EXPECT_EQ(renderer->picture, nullptr);
    ASSERT_TRUE(Fetched(panel));
    // Stands for a collider left from before, which the next call has to replace.
    panel->gameObject()->AddComponent<BoxCollider>();
    panel->ShowAdIcon(0);
    EXPECT_EQ(renderer->picture, panel->fetchedAds[0].spriteRunTime);
    int live = 0;
    // A destroyed collider may still be listed, so only the live ones are counted and measured.
    for (BoxCollider* box : panel->gameObject()->GetComponents<BoxCollider>())
        if (box->alive()) {
            ++live;
            // Pixels over pixelsPerUnit: 4 / 100 is 0.04 wide and 2 / 100 is 0.02 high.
            EXPECT_FLOAT_EQ(box->size.x, 0.04f);
            EXPECT_FLOAT_EQ(box->size.y, 0.02f);
        }
    EXPECT_EQ(live, 1) << "the old collider gives way to one of the icon's size";
    // One past the records and one negative. The check is that both calls return without touching
    // the list.
    panel->ShowAdIcon(3);
    panel->ShowAdIcon(-1);
}

TEST_F(ServicesCrossPromo, BackKeyTakesEveryOtherSceneToTheFirstAtMostOnceASecondAndLevelsHaveNoMoreGames)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(dir.path() / file) << text;
    };
    write("build.json", R"({"scenes":["First","Second","GamePlay"]})");
    write("scenes/First.json", R"({"name":"First","objects":[]})");
    write("scenes/Second.json", R"({"name":"Second","objects":[]})");
    write("scenes/GamePlay.json", R"({"name":"GamePlay","objects":[]})");
    Content::SetRoot(dir.path().string());
    ServeFeed("[]");
    MakePanel();
    InputSystem& input = InputSystem::Of(*engine);
    // Takes two frames, one with the key down and one with it up, so the next call is a new press
    // and not a held key.
    auto pressBack = [&] {
        input.SetKey(KeyCode::Escape, true);
        engine->Frame();
        input.SetKey(KeyCode::Escape, false);
        engine->Frame(); // the load applies at the start of the next frame
    };
    auto load = [&](const char* name) {
        ASSERT_TRUE(SceneManager::LoadScene(name));
        engine->Frame();
    };
    Seconds(1.1); // nothing acted on yet: the last press counts as at 0 s
    pressBack();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    load("Second");
    // Only a few frames after the press that was acted on, so this one is ignored.
    pressBack();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second") << "within a second of the last";
    Seconds(1);
    pressBack();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    // The first scene keeps the back key for itself, however long since the last.
    Seconds(2);
    pressBack();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_NE(ServerIconAD::serverAdInstance, nullptr) << "the panel survives the loads";

    // A level's screen keeps its corner for the controls: no More Games there.
    ServerIconAD* panel = ServerIconAD::serverAdInstance.get();
    load("GamePlay");
    EXPECT_FALSE(panel->moreGamesButton->activeSelf());
    // Comes a few frames after the press in First and still works: a press that the first scene
    // keeps for itself does not restart the one-second limit.
    pressBack();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    // The button was hidden for the level only and is back once another scene is active.
    EXPECT_TRUE(panel->moreGamesButton->activeSelf());
    // The root is static and would otherwise still point at the temporary folder in later tests.
    Content::SetRoot("content");
}

} // namespace
} // namespace patrol
