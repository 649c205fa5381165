// The consent panel, the F5 display toggle and the panel diagnostic: what
// accepting, declining and a remembered answer start, and what a restart
// reads back.
#include "menu_fixture.h"
#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "screens/privacy/full_screen_option.h"
#include "screens/privacy/my_test.h"
#include "screens/privacy/privacy_policy.h"

namespace patrol::test {
namespace {

class PrivacyTest : public MenuScreensTest {
protected:
    void SetUp() override
    {
        MenuScreensTest::SetUp();
        GameConstants::policyPanelOn = false;
        PrivacyPolicy::answeredThisRun = false;
        MakeLayer();
    }

    // The consent canvas as the main menu holds it, the panel shown; Start
    // has run after the frame.
    void BuildPanel()
    {
        EnterScene("MainMenu");
        GameObject* canvas = GameObject::Create("PrivacyCanvas");
        policy = canvas->AddComponent<PrivacyPolicy>();
        panel = GameObject::Create("PrivacyPanel", canvas->transform());
        // The panel has to be wired before the frame, since Start runs in it and hides or keeps
        // the panel according to the stored answer.
        policy->privacyPanel = panel;
        engine->Frame();
    }

    // What the SDK was told since the last look: the consent flags the
    // mediation adapter got, whether it was started, and the "npa" extra of
    // every load ("" where a request had none).
    struct Starts {
        std::vector<bool> consents;
        bool started = false;
        std::vector<std::string> npa;
    };
    Starts ReadStarts()
    {
        Starts s;
        for (const auto& r : Records()) {
            const std::string call = r.value("call", "");
            if (call == "consent") s.consents.push_back(r["value"].get<bool>());
            if (call == "init") s.started = true;
            // Both lookups have a default, so a load with no extras and one whose extras lack npa
            // both add an empty string. The list gets one entry per load, so its size also counts
            // the loads.
            if (call == "load") s.npa.push_back(r.value("extras", nlohmann::json::object()).value("npa", ""));
        }
        return s;
    }

    PrivacyPolicy* policy = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(PrivacyTest, WithoutAnAnswerThePanelStaysAndNothingStarts)
{
    BuildPanel();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn);
    EXPECT_FALSE(MobAdsNetwork::instance->initialized);
    EXPECT_FALSE(sink->initialized());
    EXPECT_FALSE(Prefs::HasKey("ConsentSet"));
}

TEST_F(PrivacyTest, AcceptingStartsBothServicesWithConsentAndIsRemembered)
{
    BuildPanel();
    policy->acceptPolicy();
    // The network finishes initialising in the main loop, so a frame has to pass before its flag
    // and the three loads are checked.
    engine->Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn);
    EXPECT_TRUE(MobAdsNetwork::instance->initialized);
    EXPECT_TRUE(sink->initialized());
    const Starts s = ReadStarts();
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.consents, std::vector<bool>{true});
    EXPECT_EQ(s.npa, std::vector<std::string>(3, "")) << "interstitial, banner and video, all personalised";
    auto saved = ReadBackSaved();
    // The defaults differ from the expected values, so a key that was set but not saved fails
    // here.
    EXPECT_EQ(saved->GetInt("privacy", 0), 1);
    EXPECT_EQ(saved->GetInt("ConsentSet", -1), 1);
}

TEST_F(PrivacyTest, DecliningStartsTheAdsWithoutConsentAndIsForgotten)
{
    BuildPanel();
    policy->declinePolicy();
    engine->Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn) << "the back key stays off for this run";
    EXPECT_TRUE(MobAdsNetwork::instance->initialized);
    EXPECT_FALSE(sink->initialized());
    const Starts s = ReadStarts();
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.consents, std::vector<bool>{false});
    EXPECT_EQ(s.npa, std::vector<std::string>(3, "1")) << "interstitial, banner and video, none personalised";
    auto saved = ReadBackSaved();
    // Declining saves ConsentSet as 0 but no privacy key, so a restart finds no remembered answer.
    // The default of -1 below tells a stored 0 from a missing key.
    EXPECT_FALSE(saved->HasKey("privacy"));
    EXPECT_EQ(saved->GetInt("ConsentSet", -1), 0);
}

TEST_F(PrivacyTest, ARememberedAnswerHidesThePanelAndStartsBothAtOnce)
{
    // Only privacy is stored, not ConsentSet, so this key alone counts as the remembered answer.
    // It must be there before BuildPanel, whose frame runs Start.
    Prefs::SetInt("privacy", 1);
    BuildPanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn);
    engine->Frame();
    EXPECT_TRUE(MobAdsNetwork::instance->initialized);
    EXPECT_TRUE(sink->initialized());
}

TEST_F(PrivacyTest, TogglingThePanelTurnsTheBackKeyOffWhileItShows)
{
    BuildPanel();
    // The flag is the reverse of the panel's visibility: false hides the panel and sets
    // policyPanelOn, true shows it and clears the flag.
    policy->togglePrivacyPanel(false);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn);
    policy->togglePrivacyPanel(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn);
}

// The Privacy button reopens the panel; declining there takes back an
// earlier acceptance for good: stored, the ads' requests no longer
// personalised, the analytics stopped, and the back key working again.
TEST_F(PrivacyTest, DecliningAReopenedPanelWithdrawsTheAcceptance)
{
    BuildPanel();
    policy->acceptPolicy();
    LetLoadsFinish();
    ReadStarts();
    policy->togglePrivacyPanel(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(GameConstants::policyPanelOn) << "the back key waits for the answer";
    policy->declinePolicy();
    engine->Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(GameConstants::policyPanelOn) << "the back key works again";
    EXPECT_FALSE(sink->initialized()) << "the analytics stop";
    auto saved = ReadBackSaved();
    EXPECT_EQ(saved->GetInt("privacy", -1), 0);
    EXPECT_EQ(saved->GetInt("ConsentSet", -1), 0);
    KeltoAdHandler::showPauseMenuInterstitial(); // shown and closed: the next unit loads
    engine->Frame();
    LetLoadsFinish();
    const Starts s = ReadStarts();
    ASSERT_FALSE(s.npa.empty());
    EXPECT_EQ(s.npa, std::vector<std::string>(s.npa.size(), "1"));

    // The next visit to the main menu neither accepts again nor asks again.
    BuildPanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(sink->initialized());
}

TEST_F(PrivacyTest, TheQuestionIsAskedAtMostOnceARun)
{
    BuildPanel();
    policy->declinePolicy();
    for (int visit = 0; visit < 2; ++visit) {
        BuildPanel();
        EXPECT_FALSE(panel->activeSelf()) << "visit " << visit;
        EXPECT_FALSE(GameConstants::policyPanelOn) << "a first decline keeps the back key off for the run";
    }
    PrivacyPolicy::answeredThisRun = false; // a new run
    BuildPanel();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PrivacyTest, PolicyLinkAndBanner)
{
    BuildPanel();
    policy->privacyLink = "https://www.example.com/mounted-patrol/privacy";
    policy->visitWebsite();
    EXPECT_EQ(Application::DrainOpenedLinks(), std::vector<std::string>{policy->privacyLink});
    policy->banner();
    EXPECT_EQ(Only(Records(), "load").size(), 1u) << "a first banner loads before the SDK starts";
}

TEST_F(PrivacyTest, F5SwitchesBetweenAWindowAndFullScreenOncePerPress)
{
    Screen::SetDisplayResolution({1920, 1080});
    Screen::SetResolution(1920, 1080, true);
    GameObject::Create("DisplayOptions")->AddComponent<FullScreenOption>();
    engine->Frame();
    InputSystem& input = InputSystem::Of(*engine);
    input.SetKey(KeyCode::F5, true);
    engine->RunFrames(10); // held: only the frame it went down counts
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    input.SetKey(KeyCode::F5, false);
    // A frame with the key up ends the first press; without it the tap would continue the hold and
    // not count as a new one.
    engine->Frame();
    Tap(KeyCode::F5);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    // Screen state is static and outlives the test, so the window is put back for later tests.
    // EXPECT checks do not stop a test, so this runs even after one fails.
    Screen::SetDisplayResolution({1280, 720});
    Screen::SetResolution(1280, 720, false);
}

TEST_F(PrivacyTest, DiagnosticLogsWhenItsPanelComesAndGoes)
{
    GameObject* shown = GameObject::Create("Panel");
    shown->AddComponent<MyTest>();
    // No frame is run here: adding the component already logs the first Enabled line, and both
    // SetActive calls log theirs at once.
    shown->SetActive(false);
    shown->SetActive(true);
    std::vector<std::string> lines;
    // rfind with position 0 matches only at the start of a line, which keeps unrelated log lines
    // out of the exact comparison.
    for (const std::string& l : Log::Drain())
        if (l.rfind("Screen ", 0) == 0) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"Screen Enabled", "Screen Disabled", "Screen Enabled"}));
}

} // namespace
} // namespace patrol::test
