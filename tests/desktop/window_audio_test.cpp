// What the window's mixer makes of a scripted scene, written with
// `patrol play --audio-out` under the offscreen video driver (no display,
// no sound device): a gallop, a shot and an explosion, each near and then
// far, are heard from the moment they start, quieter far than near, on
// their side, with no sample past -1 dBFS; on the fixed clock the file is
// the same on every run. Skipped where no OpenGL context can be made.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each event: a source placed and started; the frame before it answers the moment.
const char* kScript = R"(load ModeSelection
new Ears
add Ears Camera
set Ears#Camera.depth 100
new Gallop
add Gallop AudioSource
set Gallop#AudioSource.playOnAwake false
set Gallop#AudioSource.clip hoof_canter
set Gallop#AudioSource.loop true
new Gun
add Gun AudioSource
set Gun#AudioSource.playOnAwake false
set Gun#AudioSource.clip EnemyShot
new Boom
add Boom AudioSource
set Boom#AudioSource.playOnAwake false
set Boom#AudioSource.clip Explosion
seconds 0.5
move Gallop 4 0 4
frames 1
call Gallop#AudioSource.Play
seconds 1.2
move Gallop 24 0 24
frames 1
seconds 1.2
call Gallop#AudioSource.Stop
seconds 0.5
move Gun -3 0 3
frames 1
call Gun#AudioSource.Play
seconds 1
move Gun -30 0 30
frames 1
call Gun#AudioSource.Play
seconds 1
move Boom 0 0 6
frames 1
call Boom#AudioSource.Play
seconds 3
move Boom 0 0 70
frames 1
call Boom#AudioSource.Play
seconds 3
quit
)";

struct Recording {
    int rate = 0;
    std::vector<float> left, right;

    // RMS of both ears together from `from` for `length` seconds, in dBFS.
    double Level(double from, double length) const { return Db(from, length, true, true); }
    double LeftDb(double from, double length) const { return Db(from, length, true, false); }
    double RightDb(double from, double length) const { return Db(from, length, false, true); }
    double Db(double from, double length, bool l, bool r) const
    {
        const std::size_t a = static_cast<std::size_t>(from * rate);
        const std::size_t b = std::min(left.size(), static_cast<std::size_t>((from + length) * rate));
        double sum = 0;
        for (std::size_t i = a; i < b; ++i)
            sum += (l ? left[i] * left[i] : 0) + (r ? right[i] * right[i] : 0);
        const double mean = sum / std::max<double>(1, static_cast<double>(b - a) * (l + r));
        return mean > 0 ? 10 * std::log10(mean) : -200;
    }
};

Recording Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Recording r;
    if (bytes.size() < 44) return r;
    r.rate = static_cast<unsigned char>(bytes[24]) | (static_cast<unsigned char>(bytes[25]) << 8) |
             (static_cast<unsigned char>(bytes[26]) << 16);
    for (std::size_t at = 44; at + 4 <= bytes.size(); at += 4) {
        auto sample = [&](std::size_t i) {
            const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
            return static_cast<float>(v) / 32768.0f;
        };
        r.left.push_back(sample(at));
        r.right.push_back(sample(at + 2));
    }
    return r;
}

// Runs the script; the moments the `frames 1` lines answered, in order.
std::vector<double> RunScene(const fs::path& out, const std::string& name)
{
    const fs::path script = out / (name + ".script"), answers = out / (name + ".out");
    std::ofstream(script) << kScript;
    fs::remove_all(out / (name + "-data"));
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" PATROL_BINARY_DIR
        "/patrol' play --fixed-clock --strict --content '" PATROL_SOURCE_DIR "/content' --data-dir '" +
        (out / (name + "-data")).string() + "' --script '" + script.string() + "' --audio-out '" +
        (out / (name + ".wav")).string() + "' > '" + answers.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 3) return {};
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << answers;
    // One answer a line, in order: the answers of the `frames 1` lines give the moments.
    std::vector<double> moments;
    std::ifstream lines(answers);
    std::istringstream commands(kScript);
    std::string line, commandLine;
    while (std::getline(lines, line) && std::getline(commands, commandLine)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (commandLine == "frames 1" && j.is_object()) moments.push_back(j.value("time", 0.0));
    }
    return moments;
}

TEST(WindowAudio, EachSoundIsHeardAtItsMomentQuieterFarThanNear)
{
    const fs::path out = fs::path(PATROL_BINARY_DIR) / "audio";
    fs::create_directories(out);
    const std::vector<double> t = RunScene(out, "scene");
    if (t.empty()) GTEST_SKIP() << "no OpenGL context here";
    ASSERT_EQ(t.size(), 6u);
    const Recording r = Read(out / "scene.wav");
    ASSERT_EQ(r.rate, 44100);

    float peak = 0;
    for (std::size_t i = 0; i < r.left.size(); ++i)
        peak = std::max({peak, std::abs(r.left[i]), std::abs(r.right[i])});
    EXPECT_LE(20 * std::log10(peak), -1.0);
    EXPECT_LT(r.Level(0, 0.5), -90) << "nothing before the first sound";

    struct Event {
        const char* what;
        double at, listen; // s after the moment
    };
    const Event near[] = {{"gallop", t[0], 1.0}, {"shot", t[2], 0.3}, {"explosion", t[4], 1.0}};
    const Event far[] = {{"gallop", t[1], 1.0}, {"shot", t[3], 0.3}, {"explosion", t[5], 1.0}};
    for (int i = 0; i < 3; ++i) {
        const double heardNear = r.Level(near[i].at, near[i].listen);
        const double heardFar = r.Level(far[i].at, far[i].listen);
        EXPECT_GT(heardNear, -36) << near[i].what << " near";
        EXPECT_GT(heardFar, -70) << far[i].what << " far is still heard";
        EXPECT_GT(heardNear - heardFar, 12) << near[i].what << ": near " << heardNear << ", far " << heardFar;
        // The one-shots start at their moment: the twentieth of a second before is far quieter.
        if (i > 0) {
            EXPECT_GT(r.Level(near[i].at, 0.05) - r.Level(near[i].at - 0.05, 0.05), 20) << near[i].what;
            EXPECT_GT(r.Level(far[i].at, 0.05) - r.Level(far[i].at - 0.05, 0.05), 10) << far[i].what;
        }
    }
    EXPECT_GT(r.Level(t[0], 0.05), -40) << "the gallop starts at once";
    EXPECT_GT(r.RightDb(t[0], 1.0), r.LeftDb(t[0], 1.0) + 6) << "the gallop is on the right";
    EXPECT_GT(r.LeftDb(t[2], 0.3), r.RightDb(t[2], 0.3) + 6) << "the shot is on the left";

    // The fixed clock makes the same file again.
    RunScene(out, "again");
    std::ifstream a(out / "scene.wav", std::ios::binary), b(out / "again.wav", std::ios::binary);
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                           std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()));
}

} // namespace
