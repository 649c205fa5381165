// The game's sound files as the content uses them: every clip a scene or
// prefab names has a sound, each file reads, none peaks past -1 dBFS, the
// clips of a family sit within 3 dB of each other's loudness, and the music
// sits under every family of effects.
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace patrol::test {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(PATROL_SOURCE_DIR) / "content";

// Clip names in a content tree: an AudioSource's clip and the launcher's missileClip.
void CollectClips(const nlohmann::json& j, std::set<std::string>& out)
{
    if (j.is_object()) {
        if (j.value("type", "") == "AudioSource" && j.contains("fields") && j["fields"].contains("clip"))
            out.insert(j["fields"]["clip"].get<std::string>());
        if (j.contains("missileClip") && j["missileClip"].is_string())
            out.insert(j["missileClip"].get<std::string>());
        for (const auto& [key, value] : j.items()) CollectClips(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectClips(value, out);
    }
}

// RMS in dBFS of the loudest 400 ms (the whole clip when it is shorter), stepped by 50 ms.
double Loudness(const ClipData& c)
{
    const std::size_t window = std::min(c.samples.size(), static_cast<std::size_t>(0.4 * c.sampleRate));
    const std::size_t step = static_cast<std::size_t>(0.05 * c.sampleRate);
    double best = 0;
    for (std::size_t start = 0; start + window <= c.samples.size(); start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i) sum += double(c.samples[i]) * c.samples[i];
        best = std::max(best, sum / static_cast<double>(window));
    }
    return 10 * std::log10(best);
}

TEST(ContentSounds, EveryClipIsThereAtItsFamilysLevelUnderTheCeiling)
{
    std::set<std::string> named;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(kContent / folder)) {
            std::ifstream in(entry.path());
            CollectClips(nlohmann::json::parse(in), named);
        }
    std::ifstream tableFile(kContent / "audio" / "clips.json");
    const nlohmann::json table = nlohmann::json::parse(tableFile);
    ClipLibrary library((kContent / "audio").string());
    for (const std::string& name : named)
        EXPECT_NE(library.Find(name), nullptr) << "the content names a clip with no sound: " << name;

    std::map<std::string, std::pair<double, double>> range; // family: quietest, loudest
    for (const auto& [name, entry] : table["clips"].items()) {
        const ClipData* clip = library.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        float peak = 0;
        for (float v : clip->samples) peak = std::max(peak, std::abs(v));
        EXPECT_LE(20 * std::log10(peak), -1.0) << name;
        const double loud = Loudness(*clip);
        auto [it, fresh] = range.try_emplace(clip->family, loud, loud);
        it->second = {std::min(it->second.first, loud), std::max(it->second.second, loud)};
        if (clip->spatial) {
            EXPECT_LT(clip->minDistance, clip->maxDistance) << name;
        }
    }
    for (const auto& [family, r] : range) {
        EXPECT_LE(r.second - r.first, 3.0) << family << " spreads over " << r.second - r.first << " dB";
        // The ambience is a bed under everything, quieter than the music.
        if (family != "music" && family != "ambience") {
            EXPECT_LT(range["music"].second, r.first) << "music over " << family;
        }
    }
}

} // namespace
} // namespace patrol::test
