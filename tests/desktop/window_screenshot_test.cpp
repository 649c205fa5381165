// The window's pictures: `patrol play --fixed-clock --script` under the
// offscreen video driver (no display needed), each screen's screenshot
// compared with its reference in tests/desktop/reference within a small
// per-pixel tolerance. A reference changes only when the test runs with
// PATROL_UPDATE_SCREENSHOTS=1; a missing one fails. Skipped where no OpenGL
// context can be made.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// A channel may differ by up to and including 24 before its pixel counts as an outlier, so small
// shading differences pass while a changed colour does not.
constexpr int kChannelTolerance = 24;     // per channel, 0..255
constexpr double kOutlierFraction = 0.01; // pixels allowed past it (edges that land a pixel apart)

// Each script starts on an emptied data folder, so it must set any saved value it depends on. It
// must also end in a newline, because the test appends its own screenshot and quit commands
// straight after it.
struct Shot {
    const char* name;
    const char* script; // commands before the screenshot
};

const Shot kShots[] = {
    // The first scene of the build list, as a player first sees it.
    {"first_screen", "frames 3\n"},
    {"horse_selection", "load CharacterSelection\nframes 3\n"},
    // The second and third horses, each in its rider's coat and mane.
    {"horse_selection_canadian", "load CharacterSelection\nframes 3\nclick UI/NextButton\nframes 3\n"},
    {"horse_selection_uk",
     "load CharacterSelection\nframes 3\nclick UI/NextButton\nframes 2\nclick UI/NextButton\nframes 3\n"},
    // The settings panel over the main menu, once the privacy question is answered.
    // A gamepad's focus, moved down from Play to Horses with the D-pad.
    {"gamepad_focus", "pref set privacy int 1\nload MainMenu\ngamepad plug\nframes 2\n"
                      "gamepad dpdown 1\nframes 1\ngamepad dpdown 0\nframes 1\n"
                      "gamepad dpdown 1\nframes 1\ngamepad dpdown 0\nframes 2\n"},
    {"settings_panel",
     "pref set privacy int 1\nload MainMenu\nframes 3\nclick Canvas/SettingsButton\nframes 2\n"},
    {"level1_briefing", "pref set unlockedLevels int 1\n"
                        "set GameConstants.activeLevel 1\n"
                        "set GameConstants.ActiveCar1 true\n"
                        "load GamePlay\n"
                        "frames 3\n"},
    {"level1_chase", "pref set unlockedLevels int 1\n"
                     "pref set tutorialTemplate int 1\n"
                     "set GameConstants.activeLevel 1\n"
                     "set GameConstants.ActiveCar1 true\n"
                     "load GamePlay\n"
                     "click Menus/ObjectiveDialog/CloseButton\n"
                     "seconds 2\n"},
    // In the saddle after the bike: the riding controls' icons.
    {"level1_riding", "pref set unlockedLevels int 1\n"
                      "pref set tutorialTemplate int 1\n"
                      "set GameConstants.activeLevel 1\n"
                      "set GameConstants.ActiveCar1 true\n"
                      "load GamePlay\n"
                      "click Menus/ObjectiveDialog/CloseButton\n"
                      "move USPoliceMan 3.5 0 2\n"
                      "seconds 0.3\n"
                      "button down Mount\n"
                      "frames 2\n"
                      "button up Mount\n"
                      "seconds 1\n"},
    // Galloping beside the getaway bike, a little ahead of it, the camera
    // turned to the side.
    {"level1_gallop", "pref set unlockedLevels int 1\n"
                      "pref set tutorialTemplate int 1\n"
                      "set GameConstants.activeLevel 1\n"
                      "set GameConstants.ActiveCar1 true\n"
                      "load GamePlay\n"
                      "click Menus/ObjectiveDialog/CloseButton\n"
                      "move USPoliceMan 3.5 0 2\n"
                      "seconds 0.3\n"
                      "button down Mount\n"
                      "frames 2\n"
                      "button up Mount\n"
                      "seconds 1\n"
                      "set Horse#Transform.localEulerAngles [0,0,0]\n"
                      "axis Vertical 1\n"
                      "seconds 1\n"
                      "move Horse 2.6 0 73.5\n"
                      "seconds 0.6\n"
                      "axis \"Mouse X\" -1\n"
                      "frames 22\n"
                      "axis \"Mouse X\" 0\n"
                      "frames 2\n"},
    // A fight in level 3: the gang out of its car, two soldiers firing at
    // the policeman and the one between them falling where he was shot.
    {"level3_fight", "pref set unlockedLevels int 3\n"
                     "pref set tutorialTemplate int 1\n"
                     "set GameConstants.activeLevel 3\n"
                     "set GameConstants.ActiveCar1 true\n"
                     "load GamePlay\n"
                     "click Menus/ObjectiveDialog/CloseButton\n"
                     "call Levels/Level3/EnemyCar#SplineMover.Stop\n"
                     "move USPoliceMan 1191 0 57\n"
                     "setactive Levels/Level3/EnemyCar/Enemies1 true\n"
                     "axis \"Mouse X\" 6\n"
                     "frames 5\n"
                     "axis \"Mouse X\" 0\n"
                     "seconds 0.7\n"
                     "call \"Levels/Level3/EnemyCar/Enemies1/Soldier2#EnemyAI.Damage\" 10\n"
                     "seconds 0.45\n"},
    // Level 6's chase with the machines' panel beside the stick.
    {"level6_machines", "pref set unlockedLevels int 6\n"
                        "pref set tutorialTemplate int 1\n"
                        "set GameConstants.activeLevel 6\n"
                        "set GameConstants.ActiveCar1 true\n"
                        "load GamePlay\n"
                        "click Menus/ObjectiveDialog/CloseButton\n"
                        "seconds 2\n"},
    // Level 6's construction site seen from the road: the drill rig, the
    // hammer, the excavator and the basket truck, and the cutter (the first
    // horse's machine) slewed and its arm lowered by its controls, the drill
    // running.
    {"level6_site", "pref set unlockedLevels int 6\n"
                    "pref set tutorialTemplate int 1\n"
                    "set GameConstants.activeLevel 6\n"
                    "set GameConstants.ActiveCar1 true\n"
                    "load GamePlay\n"
                    "click Menus/ObjectiveDialog/CloseButton\n"
                    "move USPoliceMan 2996 0 50\n"
                    "axis \"Mouse X\" -1\n"
                    "frames 12\n"
                    "axis \"Mouse X\" 0\n"
                    "click Levels/Level6/SetPieces/ConstructionSite/Controls/BodyRight\n"
                    "click Levels/Level6/SetPieces/ConstructionSite/Controls/ArmRight\n"
                    "click Levels/Level6/SetPieces/ConstructionSite/Controls/DrillOn\n"
                    "frames 8\n"
                    "click Levels/Level6/SetPieces/ConstructionSite/Controls/BodyStop\n"
                    "click Levels/Level6/SetPieces/ConstructionSite/Controls/ArmStop\n"
                    "seconds 1\n"},
    // Level 5's burning car and the shop's fire down the road, and a blast
    // beside them: flames, an explosion's fireball, the policeman's shadow.
    {"fire_and_blast", "net none\n"
                       "pref set unlockedLevels int 5\n"
                       "pref set tutorialTemplate int 1\n"
                       "set GameConstants.activeLevel 5\n"
                       "set GameConstants.ActiveCar1 true\n"
                       "load GamePlay\n"
                       "click Menus/ObjectiveDialog/CloseButton\n"
                       "axis \"Mouse Y\" 1\n"
                       "frames 5\n"
                       "axis \"Mouse Y\" 0\n"
                       "seconds 1\n"
                       "spawn Blast 2403 1 12\n"
                       "frames 12\n"},
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter. Without it the
// struct's raw bytes, two pointers, would be printed instead.
void PrintTo(const Shot& shot, std::ostream* os)
{
    *os << shot.name;
}

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

Picture Load(const fs::path& path)
{
    Picture p;
    int channels = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds, so both pictures have the
    // same byte layout. A failed load leaves pixels null, which the caller checks.
    p.pixels.reset(stbi_load(path.c_str(), &p.width, &p.height, &channels, 4));
    return p;
}

class WindowScreenshotTest : public ::testing::TestWithParam<Shot> {};

TEST_P(WindowScreenshotTest, MatchesItsReference)
{
    const Shot& shot = GetParam();
    const fs::path out = fs::path(PATROL_BINARY_DIR) / "screenshots";
    fs::create_directories(out / "data");
    const fs::path data = out / "data" / shot.name;
    // Preferences saved by an earlier run would change what the screens show.
    fs::remove_all(data);
    const fs::path picture = out / (std::string(shot.name) + ".png");
    // With the old picture gone, a run that writes none cannot be compared by means of a stale
    // one.
    fs::remove(picture);
    const fs::path script = out / (std::string(shot.name) + ".script");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the command below reads it.
    std::ofstream(script) << shot.script << "screenshot " << picture.string() << "\nquit\n";

    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" PATROL_BINARY_DIR
                                "/patrol' play --fixed-clock --strict --content '" PATROL_SOURCE_DIR
                                "/content' --data-dir '" +
                                data.string() + "' --script '" + script.string() + "' > '" +
                                (out / (std::string(shot.name) + ".out")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    // Exit status 3 means no context could be made; it has to be tested before the check for 0,
    // which would turn the skip into a failure.
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no OpenGL context here";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (out / (std::string(shot.name) + ".out"));

    const fs::path reference =
        fs::path(PATROL_SOURCE_DIR) / "tests/desktop/reference" / (std::string(shot.name) + ".png");
    const char* update = std::getenv("PATROL_UPDATE_SCREENSHOTS");
    if (update != nullptr && std::string(update) == "1") {
        fs::copy_file(picture, reference, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference updated: " << reference;
    }
    ASSERT_TRUE(fs::exists(reference))
        << "no reference " << reference << " (make one with PATROL_UPDATE_SCREENSHOTS=1)";
    const Picture got = Load(picture), want = Load(reference);
    ASSERT_TRUE(got.pixels && want.pixels);
    // The loop below indexes both buffers by the size of the first, so unequal sizes must end the
    // test here.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    long outliers = 0;
    const long total = static_cast<long>(got.width) * got.height;
    // Walks bytes, not pixels, and ignores alpha, every fourth one. After an outlier it jumps to
    // that pixel's alpha byte: at i = 5, green of pixel 1, it adds 2 to reach 7, and the loop's
    // own step goes on to 8, red of pixel 2.
    for (long i = 0; i < total * 4; ++i)
        if (i % 4 != 3 && std::abs(got.pixels.get()[i] - want.pixels.get()[i]) > kChannelTolerance) {
            ++outliers;
            i += 3 - i % 4; // one count per pixel
        }
    EXPECT_LE(static_cast<double>(outliers) / static_cast<double>(total), kOutlierFraction)
        << outliers << " pixels differ from " << reference << "; the picture is " << picture;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowScreenshotTest, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
