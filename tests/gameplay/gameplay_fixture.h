/*
 * Gives the gameplay tests an engine with a level scene that can be built again and again. SetUp
 * installs in-memory prefs, the analytics sink and the ad simulator, writes empty scenes to a
 * temporary folder and resets the static game state. BuildScene then creates and wires the objects
 * in one batch, BuildLevel adds the first frame, and CloseDialog sets time running. Tests act
 * through the pointers kept here and observe through Events and ReadBackSaved. TearDown fails a
 * test whose log holds an exception from a callback.
 */
#pragma once
// The gameplay scene in miniature, built in code the way content lays it out:
// services, music, the three policeman variants, the horse and its cameras,
// the heads-up display, the panels, the objective dialog, the tutorial, the
// fade image, eight level roots with their start points, traffic and enemy
// objects, and, in this order, the level setup, the timer and the manager.
// Prefs live in memory and analytics are recorded by the engine's sink.
#include "gameplay/dialog_script.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/level_manager.h"
#include "gameplay/timer.h"
#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/anim/animator.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/character/aim_ik.h"
#include "platform/character/camera_controller.h"
#include "platform/character/camera_handler.h"
#include "platform/character/death_ability.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/horse/material_changer.h"
#include "platform/horse/material_list.h"
#include "platform/horse/mount_trigger.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_dir.h"
#include "platform/scene/content.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_load_system.h"
#include "platform/touch/touch_button.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/mob_ads_network.h"
#include "state/game_constants.h"
#include "support/engine_fixture.h"
#include "support/saved_prefs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace patrol::test {

// The raw pointers refer to objects owned by the scene. They are null before the first BuildScene,
// are replaced by the next one, and must not be used after TearDown or a scene load.
class GameplayTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The engine comes first because the sink and the simulator are installed on it.
        EngineTest::SetUp();
        InstallPrefs(std::make_unique<MemoryPrefsBackend>());
        AnalyticsSink::Install(*engine);
        AdNetworkSimulator::Install(*engine);
        WriteContent();
        // The listener's pause and the GameConstants below are static, so values from an earlier
        // test would leak into this one without these resets.
        AudioListener::SetPause(false);
        GameConstants::activeLevel = 1;
        GameConstants::activeCharacter = 1;
        GameConstants::ActiveCar1 = GameConstants::ActiveCar2 = GameConstants::ActiveCar3 = false;
        GameConstants::enemyDeadCount = 0;
        GameConstants::hitCount = 0;
        GameConstants::isAlert = GameConstants::isLevelComplete = false;
        GameConstants::firstObjectiveCleared = GameConstants::secondObjectiveCleared = false;
        GameConstants::rateUsCount = 0;
    }

    void TearDown() override
    {
        // The scene is wired as content wires it: no callback may have failed.
        EXPECT_FALSE(Logged("Exception in ")) << ::testing::PrintToString(Log::Peek());
        // The engine goes down while Prefs still has its store, so a write during the shutdown has
        // somewhere to go. After that Prefs lets go of the pointer before the store is destroyed.
        EngineTest::TearDown();
        Prefs::Install(nullptr);
        store.reset();
        Content::SetRoot("content");
    }

    // The scenes the level leaves for, empty, under a content folder of the
    // test's own.
    void WriteContent()
    {
        const std::vector<std::string> scenes{"MainMenu", "CharacterSelection", "LevelSelection", "GamePlay"};
        std::filesystem::create_directories(contentDir.path() / "scenes");
        nlohmann::json build{{"scenes", scenes}};
        std::ofstream(contentDir.path() / "build.json") << build.dump();
        // The files hold a name and no objects, so leaving a level really loads a scene, and a
        // reloaded GamePlay comes up without a manager.
        for (const std::string& name : scenes)
            std::ofstream(contentDir.path() / "scenes" / (name + ".json"))
                << nlohmann::json{{"name", name}, {"objects", nlohmann::json::array()}}.dump();
        Content::SetRoot(contentDir.path().string());
    }

    // A fresh store over `saved`; `backend` is what it writes to.
    void InstallPrefs(std::unique_ptr<MemoryPrefsBackend> saved)
    {
        // Taken before the move below empties `saved`; from then on the store owns the backend and
        // this pointer just looks at it.
        backend = saved.get();
        // Assigning a new store destroys the old one, so Prefs is detached first and does not
        // point at a dead store in between.
        Prefs::Install(nullptr);
        store = std::make_unique<PrefsStore>(std::move(saved));
        Prefs::Install(store.get());
    }

    // What a restart of the game would read back: only what was saved.
    std::unique_ptr<PrefsStore> ReadBackSaved() const { return test::ReadBackSaved(*backend); }

    // Builds the scene for `level` and runs its first frame (Awake, Start).
    void BuildLevel(int level)
    {
        // The level's objects wake in BuildScene and start in the frame after it, so a test that
        // needs the state in between calls BuildScene itself.
        BuildScene(level);
        engine->Frame();
    }

    // Builds the scene for `level`; Awake has run, Start has not.
    void BuildScene(int level)
    {
        // Set before any object exists, because components read the level as they wake and start.
        GameConstants::activeLevel = level;
        // These two are appended to below, so pointers from an earlier build would otherwise stay
        // at the front.
        arrows.clear();
        coatParts.clear();
        engine->ReplaceActiveScene("GamePlay", 3);
        // Components added from here on do not wake until EndBatch, which gives the code time to
        // fill in their references. Without the batch the manager would wake with its fields still
        // empty.
        engine->BeginBatch();
        std::vector<GameObject*> roots;
        // Collects top-level objects in creation order for EndBatch; a root made without this
        // helper would be missing from the batch.
        auto root = [&](const char* name) {
            GameObject* g = GameObject::Create(name);
            roots.push_back(g);
            return g;
        };
        // Children are reached through their parent and so are not added to `roots`.
        auto child = [](const char* name, GameObject* parent, bool active = true) {
            GameObject* g = GameObject::Create(name, parent->transform());
            g->SetActive(active);
            return g;
        };

        root("Services")->AddComponent<MobAdsNetwork>();
        GameObject* music = root("Music");
        music->tag = "Music";
        musicSource = music->AddComponent<AudioSource>();

        GameObject* police = root("Police");
        // The variants start hidden, so one that is active later was switched on by the manager.
        us = child("USPoliceMan", police, false);
        canadian = child("CanadianPoliceMan", police, false);
        uk = child("UKPoliceMan", police, false);
        for (GameObject* p : {us, canadian, uk}) {
            p->tag = "Player";
            p->AddComponent<AimIK>();
            p->AddComponent<DeathAbility>();
        }
        // The arrows hang under the US variant and share its visibility.
        for (int i = 0; i < 3; ++i) arrows.push_back(child("Arrow", us));
        usAnimator = us->AddComponent<Animator>();
        // Declared by hand, since this animator has no controller asset to bring the parameter
        // along.
        usAnimator->parameters = {"isDead"};
        horse = root("Horse");
        horse->SetActive(false);
        auto* coat = horse->AddComponent<MaterialChanger>();
        for (const char* part : {"Body", "Mane"}) {
            GameObject* g = child(part, horse);
            Renderer* r = g->AddComponent<MeshRenderer>();
            // A name outside the lists built below, which makes an untouched coat easy to
            // recognise.
            r->materials = {"plain"};
            coatParts.push_back(r);
            auto* list = g->AddComponent<MaterialList>();
            // Entries are named after part and index, such as "Body3", so a test can tell from the
            // material which index was applied. Body is list 0 and Mane list 1, in the order of
            // `coatParts`.
            for (int i = 0; i < 5; ++i) list->materials.push_back(std::string(part) + std::to_string(i));
            coat->materialLists.push_back(list);
        }
        GameObject* zone = child("MountZone", horse);
        zone->tag = "Horse";
        mountZone = zone->AddComponent<MountTrigger>();
        mainCam = root("MainCamera");
        cameraController = mainCam->AddComponent<CameraController>();
        camHandler = mainCam->AddComponent<CameraHandler>();
        camHandler->enabled = false;
        horseCamera = root("HorseCamera");
        horseCamera->SetActive(false);

        GameObject* hud = root("HUD");
        // The clock's object and its Text are one: hiding `timeImg` hides the timer text too.
        timeImg = child("TimerText", hud);
        timerText = timeImg->AddComponent<Text>();
        healthBar = child("HealthBar", hud)->AddComponent<Slider>();
        radialBar = child("RadialBar", hud, false);
        // Sits inside the hidden radial bar, so it can be seen once that bar is shown.
        loadingBar = child("LoadingBar", radialBar)->AddComponent<Image>();
        shootBtn = child("ShootButton", hud)->AddComponent<Image>();
        switchBtn = child("SwitchButton", hud, false);
        switchButton = switchBtn->AddComponent<Button>();
        // The same object carries a Button for clicks and a TouchButton for named input.
        switchInput = switchBtn->AddComponent<TouchButton>();
        switchInput->buttonName = "Switch";
        horseMount = child("MountButton", hud, false);
        mainCanvas = child("MainControls", hud);
        horseCanvas = child("HorseControls", hud, false);

        GameObject* panels = root("Panels");
        pausePanel = child("PausePanel", panels, false);
        failPanel = child("LevelFailPanel", panels, false);
        completePanel = child("LevelCompletePanel", panels, false);
        currencyText = child("RewardText", completePanel)->AddComponent<Text>();
        // Its own flag starts true under a hidden panel, so tests read activeSelf to learn whether
        // the manager hid it.
        nextBtn = child("NextButton", completePanel);
        confirmPanel = child("ConfirmPanel", panels, false);
        ratePanel = child("RateUsPanel", panels, false);
        rewardText = child("RewardFailText", panels)->AddComponent<Text>();

        GameObject* dialogObject = root("ObjectiveDialog");
        // Hidden at first; the briefing has to open it.
        dialogObject->SetActive(false);
        dialog = dialogObject->AddComponent<DialogScript>();
        dialog->dialogText = child("DialogText", dialogObject)->AddComponent<Text>();
        dialogAnimator = child("Box", dialogObject)->AddComponent<Animator>();
        dialogAnimator->parameters = {"complete"};

        tutorial = root("Tutorial");
        tutorial->SetActive(false);
        fadeImg = root("FadeImage");
        fadeImg->SetActive(false);
        fadeImage = fadeImg->AddComponent<Image>();
        // Black and fully transparent, so a fade has its whole range to go.
        fadeImage->color = Color(0, 0, 0, 0);

        GameObject* levelsRoot = root("Levels");
        // Created ahead of the timer and the manager because components start in that order: the
        // manager's turn of the player comes after the level setup's and is the one that stays.
        levelManager = root("LevelSetup")->AddComponent<LevelManager>();
        for (int l = 1; l <= 8; ++l) {
            GameObject* lr = child(("Level" + std::to_string(l)).c_str(), levelsRoot, false);
            GameObject* start = child("PlayerStart", lr);
            // Start points differ by level, so a player put at the wrong one is noticed: level 3
            // has the rider at x = 30 and the horse at x = 33.
            start->transform()->SetPosition({10.0f * l, 0, 5});
            GameObject* horseStart = child("HorseStart", lr);
            horseStart->transform()->SetPosition({10.0f * l + 3, 0, 5});
            horseStart->transform()->SetEulerAngles({0, 90, 0});
            // The lists are filled in step, so level n sits at index n - 1 in each of them.
            levelManager->levels.push_back(lr);
            levelManager->startingPoints.push_back(start);
            levelManager->startingPointsHorse.push_back(horseStart);
            levelManager->trafficLevelBased.push_back(child("Traffic", lr, false));
        }
        // Takes the level number as the game counts it and subtracts one for the list: level 4's
        // car goes under `levels[3]`. The loop above must have filled the list by then.
        auto enemy = [&](Ref<GameObject>& field, const char* name, int l) {
            field = child(name, levelManager->levels[static_cast<std::size_t>(l - 1)].get(), false);
        };
        LevelManager& m = *levelManager;
        enemy(m.level4EnemyCar, "EnemyCar", 4);
        enemy(m.level7Enemies2, "Enemies2", 7);
        enemy(m.level8Enemies2, "Enemies2", 8);
        enemy(m.level8Enemies3, "Enemies3", 8);

        timer = root("Timer")->AddComponent<Timer>();
        timer->text = timerText;

        GameObject* manager = root("GamePlayManager");
        gpm = manager->AddComponent<GamePlayManager>();
        btnSound = child("ButtonSound", manager)->AddComponent<AudioSource>();
        // Keeps the click from sounding when the scene wakes, so playCount counts button presses
        // alone.
        btnSound->playOnAwake = false;
        listener = manager->AddComponent<AudioListener>();

        GamePlayManager& g = *gpm;
        // The default that remains when no character has been chosen.
        g.player = us;
        g.usPoliceMan = us;
        g.candianPoliceMan = canadian;
        g.ukPoliceMan = uk;
        g.horse = horse;
        for (GameObject* a : arrows) g.arrow.push_back(a);
        g.mainCam = mainCam;
        g.horseCamera = horseCamera;
        g.CamHandler = camHandler;
        g.allCanvas = hud;
        g.switchBtn = switchBtn;
        g.horseCanvas = horseCanvas;
        g.mainCanvas = mainCanvas;
        g.gunImg = "gun_icon";
        g.stickImg = "stick_icon";
        // The fixture keeps the Image for its checks while the manager takes the object that holds
        // it; `loadingBar` is handed over the same way.
        g.shootBtn = shootBtn->gameObject();
        g.horseMount = horseMount;
        g.Tutorial = tutorial;
        g.fadeImg = fadeImg;
        g.healthBar = healthBar;
        g.radialBar = radialBar;
        g.loadingBar = loadingBar->gameObject();
        g.pausePanel = pausePanel;
        g.levelFailPanel = failPanel;
        g.levelCompletePanel = completePanel;
        g.confirmPanel = confirmPanel;
        g.rateUsPanel = ratePanel;
        g.lm = levelManager;
        g.time = timer;
        g.timeImg = timeImg;
        g.dialogScript = dialog;
        g.rewardText = rewardText;
        g.currencyText = currencyText;
        g.nextBtn = nextBtn;
        g.BtnSound = btnSound;
        g.listener = listener;
        // The level setup and the dialog call back into the manager, so the references must run
        // both ways before the batch ends.
        levelManager->gpm = gpm;
        dialog->gpm = gpm;

        // Wakes the finished scene. Wiring added after this line would come too late for Awake.
        engine->EndBatch(roots);
    }

    // Read through the manager, so it needs a built scene.
    GameObject* hud() const { return gpm->allCanvas.get(); }

    // Closes the briefing as the dialog's close button does: time runs.
    void CloseDialog() { dialog->hideObjBox(); }

    // Counts frames at 60 a second, not game time: with the time scale at 0 the frames run but
    // delayed calls do not come nearer. The added half rounds to the nearest frame, so a product
    // just under a whole number, say 83.99, still gives 84.
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // The game's own gameplay scene from content/, loaded and its first frame run.
    void LoadGamePlayContent()
    {
        // Replaces the temporary content root with the project's own. The pointers of this fixture
        // are not filled by this path, so tests have to look their objects up.
        Content::SetRoot((std::filesystem::path(PATROL_SOURCE_DIR) / "content").string());
        std::string error;
        auto file = SceneFile::ReadScene(Content::ScenePath("GamePlay"),
                                         SceneLoadSystem::Of(*engine).prefabs(), error);
        // Ends just this function on failure, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(file, nullptr) << error;
        file->LoadAsActiveScene("GamePlay", 0);
        engine->Frame();
    }

    // The analytics calls recorded since the last call, as design event ids
    // and "progression:<status>:<score>".
    std::vector<std::string> Events()
    {
        std::vector<std::string> out;
        // Draining empties the sink, so a call whose result is ignored serves to discard what has
        // happened so far. Records of other kinds are dropped in the process.
        for (const auto& r : AnalyticsSink::Current().DrainRecords()) {
            const std::string kind = r.value("kind", "");
            if (kind == "design")
                out.push_back(r.value("id", ""));
            else if (kind == "progression")
                out.push_back("progression:" + r.value("status", "") + ":" +
                              std::to_string(r.value("score", 0)));
        }
        return out;
    }

    // Lives as long as the fixture object, so a second SetUp within one test writes the same files
    // again.
    TempDir contentDir;
    // Not owned: it points into `store` and dangles once TearDown has reset that.
    MemoryPrefsBackend* backend = nullptr;
    std::unique_ptr<PrefsStore> store;

    AudioSource* musicSource = nullptr;
    GameObject *us = nullptr, *canadian = nullptr, *uk = nullptr;
    Animator* usAnimator = nullptr;
    GameObject *horse = nullptr, *mainCam = nullptr, *horseCamera = nullptr;
    GameObject *timeImg = nullptr, *radialBar = nullptr, *switchBtn = nullptr, *horseMount = nullptr;
    GameObject *mainCanvas = nullptr, *horseCanvas = nullptr;
    Text* timerText = nullptr;
    Slider* healthBar = nullptr;
    Image *loadingBar = nullptr, *shootBtn = nullptr, *fadeImage = nullptr;
    Button* switchButton = nullptr;
    TouchButton* switchInput = nullptr;
    std::vector<GameObject*> arrows;
    MountTrigger* mountZone = nullptr;
    std::vector<Renderer*> coatParts; // the renderers of coat lists 0 and 1
    CameraController* cameraController = nullptr;
    CameraHandler* camHandler = nullptr;
    GameObject *pausePanel = nullptr, *failPanel = nullptr, *completePanel = nullptr;
    GameObject *confirmPanel = nullptr, *ratePanel = nullptr, *nextBtn = nullptr;
    Text *currencyText = nullptr, *rewardText = nullptr;
    DialogScript* dialog = nullptr;
    Animator* dialogAnimator = nullptr;
    GameObject *tutorial = nullptr, *fadeImg = nullptr;
    LevelManager* levelManager = nullptr;
    Timer* timer = nullptr;
    // Dies with its scene. A test that loads another scene and still wants to ask about the
    // manager must hold it in a Ref.
    GamePlayManager* gpm = nullptr;
    AudioSource* btnSound = nullptr;
    AudioListener* listener = nullptr;
};

} // namespace patrol::test
