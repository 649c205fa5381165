// Soak: one process plays every scene of the build list with random inputs
// for a long stretch of game time, headless and fast-forwarded, through the
// driver as `patrol run` would, once with consent given and once declined.
// It fails when resident memory keeps growing after a warm-up (more than
// 2 MB above what the warm-up reached) or when an error line is logged.
//
// Soak.* is the short version of the normal run; SoakLong.* plays an hour of
// game time each (PATROL_SOAK_SECONDS sets another length) and runs only
// with the long tests (ctest -C long -L long).
#include "game_setup.h"
#include "platform/core/log.h"
#include "platform/driver/driver.h"
#include "platform/driver/random_input.h"
#include "register_game.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <istream>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace patrol {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kFps = 60;
constexpr long kAllowedGrowthKb = 2 * 1024;

// Resident memory in KB, after the allocator has handed back what it can,
// so that the figure follows what is live rather than what was once used.
long ResidentKb()
{
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::vector<std::string> BuildScenes()
{
    std::ifstream in(fs::path(PATROL_SOURCE_DIR) / "content" / "build.json");
    return json::parse(in).at("scenes").get<std::vector<std::string>>();
}

// Lines that mean something went wrong in the game or the engine (a caught
// exception, a call by a name nothing has, a save that failed, a buffer that
// filled because nothing read it), as opposed to the game's own diagnostics.
bool IsErrorLine(const std::string& line)
{
    static const char* const kMarks[] = {"Exception",          "threw",         "Trying to Invoke method",
                                         "has no operation",   "has no target", "couldn't be started",
                                         "could not be saved", "cannot write",  "dropped unread",
                                         "not read back"};
    return std::any_of(std::begin(kMarks), std::end(kMarks),
                       [&](const char* mark) { return line.find(mark) != std::string::npos; });
}

struct SoakResult {
    std::int64_t frames = 0;
    int runs = 0;
    long startKb = 0;
    long warmKb = 0; // the most the warm-up reached
    long peakKb = 0; // the most after the warm-up
    long endKb = 0;
    std::set<std::string> scenesLoaded;
    std::vector<std::string> errors;
    long samples = 0;
    long commands = 0;
    long refused = 0; // answered ok:false (a hidden button, a scene that would not load)
    long loads = 0;
};

// Feeds the driver one command at a time and reads each answer as soon as it
// is written, so the next command can depend on it (the buttons of the
// screen just loaded) and nothing piles up on either side.
class Soak {
public:
    Soak(bool consent, std::int64_t frames, std::uint32_t seed)
        : consent_(consent), target_(frames), scenes_(BuildScenes()), input_(seed, scenes_)
    {
    }

    SoakResult Run()
    {
        RegisterGameTypes();
        Log::Clear();
        const fs::path data =
            fs::temp_directory_path() /
            ("soak-" + std::string(consent_ ? "consent-" : "declined-") + std::to_string(::getpid()));
        fs::remove_all(data);
        result_.startKb = ResidentKb();
        warmUpFrames_ = std::max<std::int64_t>(target_ / 5, 60 * kFps);
        // A click may quit the game: the player starts it again, on the same data.
        while (input_.frames() < target_ && result_.runs < 1000) {
            ++result_.runs;
            RunOnce(data);
        }
        fs::remove_all(data);
        result_.frames = input_.frames();
        result_.endKb = ResidentKb();
        return result_;
    }

private:
    class Commands : public std::streambuf {
    public:
        explicit Commands(Soak& soak) : soak_(soak) {}

    protected:
        int_type underflow() override
        {
            if (!soak_.NextLine(line_)) return traits_type::eof();
            line_ += '\n';
            setg(line_.data(), line_.data(), line_.data() + line_.size());
            return traits_type::to_int_type(line_[0]);
        }

    private:
        Soak& soak_;
        std::string line_;
    };

    class Answers : public std::streambuf {
    public:
        explicit Answers(Soak& soak) : soak_(soak) {}

    protected:
        int_type overflow(int_type c) override
        {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            if (c == '\n') {
                soak_.Answer(line_);
                line_.clear();
            } else {
                line_ += traits_type::to_char_type(c);
            }
            return c;
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override
        {
            for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
            return n;
        }

    private:
        Soak& soak_;
        std::string line_;
    };

    void RunOnce(const fs::path& data)
    {
        sent_.clear();
        opening_.clear();
        quitSent_ = false;
        // No real network: every address answers from here, the feed with an
        // empty list when consent is given and as a server that is down
        // otherwise (so its backoff runs too).
        opening_.push_back(consent_ ? "http :// 200 []" : "http :// 503 \"down for maintenance\"");
        opening_.push_back(consent_ ? "click PrivacyCanvas/PrivacyPanel/AcceptButton"
                                    : "click PrivacyCanvas/PrivacyPanel/DeclineButton");
        // Every scene of the build once, in order, before the random loads.
        if (result_.runs == 1)
            for (const std::string& scene : scenes_) opening_.push_back("load " + scene);

        DriverOptions o;
        o.contentDir = (fs::path(PATROL_SOURCE_DIR) / "content").string();
        o.dataDir = data.string();
        o.fps = kFps;
        o.setUp = SetUpGame;
        Commands commands(*this);
        Answers answers(*this);
        std::istream in(&commands);
        std::ostream out(&answers);
        Driver driver(o);
        driver.Run(in, out);
    }

    bool NextLine(std::string& line)
    {
        if (quitSent_) return false;
        if (!opening_.empty()) {
            line = opening_.front();
            opening_.pop_front();
        } else if (input_.frames() >= target_) {
            line = "quit";
            quitSent_ = true;
        } else if (++sinceDrain_ >= 25) {
            // What a driver script would read back; unread, these fill up.
            static const char* const kDrains[] = {"log", "events", "ads", "links"};
            line = kDrains[drainTurn_++ % 4];
            if (line == "log") sinceDrain_ = 0;
        } else {
            line = input_.Next();
        }
        sent_.push_back(line);
        return true;
    }

    void Answer(const std::string& text)
    {
        const std::string command = sent_.empty() ? "" : sent_.front();
        if (!sent_.empty()) sent_.pop_front();
        const json answer = json::parse(text, nullptr, false);
        if (answer.is_discarded()) return Error("not JSON: " + text);
        ++result_.commands;
        if (!answer.value("ok", false)) ++result_.refused;
        if (command == "find Button" && answer.value("ok", false)) {
            std::vector<std::string> buttons;
            for (const auto& path : answer["value"]) {
                const std::string p = path.get<std::string>();
                // Declined stays declined: the privacy panel asks again on a
                // later start, and a random click must not accept it.
                if (!consent_ && p.find("Accept") != std::string::npos) continue;
                buttons.push_back(p);
            }
            input_.SetButtons(std::move(buttons));
        } else if (command.starts_with("load ") && answer.value("ok", false)) {
            result_.scenesLoaded.insert(answer.value("scene", ""));
            ++result_.loads;
        } else if (command == "log") {
            for (const auto& line : answer["value"]) CheckLine(line.get<std::string>());
            Sample();
        } else if (command == "quit" && answer.contains("log")) {
            for (const auto& line : answer["log"]) CheckLine(line.get<std::string>());
        }
    }

    void CheckLine(const std::string& line)
    {
        if (IsErrorLine(line)) Error(line);
    }

    void Error(std::string what)
    {
        if (result_.errors.size() < 20) result_.errors.push_back(std::move(what));
    }

    void Sample()
    {
        const long kb = ResidentKb();
        ++result_.samples;
        if (input_.frames() <= warmUpFrames_)
            result_.warmKb = std::max(result_.warmKb, kb);
        else
            result_.peakKb = std::max(result_.peakKb, kb);
    }

    bool consent_;
    std::int64_t target_;
    std::int64_t warmUpFrames_ = 0;
    std::vector<std::string> scenes_;
    RandomInput input_;
    std::deque<std::string> opening_;
    std::deque<std::string> sent_; // commands whose answer has not come yet
    bool quitSent_ = false;
    int sinceDrain_ = 0;
    unsigned drainTurn_ = 0;
    SoakResult result_;
};

void Check(const SoakResult& r, double gameSeconds)
{
    std::printf("soak: %.0f s of game time in %d run(s), %ld commands (%ld refused), %ld loads, %ld "
                "samples; resident %ld KB at start, %ld KB after warm-up, %ld KB at most later (%+ld KB), "
                "%ld KB at the end\n",
                static_cast<double>(r.frames) / kFps, r.runs, r.commands, r.refused, r.loads, r.samples,
                r.startKb, r.warmKb, r.peakKb, r.peakKb - r.warmKb, r.endKb);
    ::testing::Test::RecordProperty("residentStartKb", std::to_string(r.startKb));
    ::testing::Test::RecordProperty("residentWarmKb", std::to_string(r.warmKb));
    ::testing::Test::RecordProperty("residentPeakKb", std::to_string(r.peakKb));
    EXPECT_GE(static_cast<double>(r.frames) / kFps, gameSeconds);
    EXPECT_LE(r.peakKb - r.warmKb, kAllowedGrowthKb) << "resident memory kept growing after the warm-up";
    EXPECT_TRUE(r.errors.empty()) << ::testing::PrintToString(r.errors);
    for (const std::string& scene : BuildScenes()) EXPECT_TRUE(r.scenesLoaded.count(scene)) << scene;
}

double LongSeconds()
{
    const char* text = std::getenv("PATROL_SOAK_SECONDS");
    return text ? std::atof(text) : 3600.0;
}

void SoakFor(bool consent, double seconds, std::uint32_t seed)
{
    Soak soak(consent, static_cast<std::int64_t>(seconds * kFps), seed);
    Check(soak.Run(), seconds);
}

TEST(Soak, EverySceneWithRandomInputsAndConsent)
{
    SoakFor(true, 900, 1);
}

TEST(Soak, EverySceneWithRandomInputsConsentDeclined)
{
    SoakFor(false, 900, 2);
}

TEST(SoakLong, EverySceneWithRandomInputsAndConsent)
{
    SoakFor(true, LongSeconds(), 11);
}

TEST(SoakLong, EverySceneWithRandomInputsConsentDeclined)
{
    SoakFor(false, LongSeconds(), 12);
}

} // namespace
} // namespace patrol
