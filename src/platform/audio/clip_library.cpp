/*
 * Turns a clip name into decoded samples in two lazy stages. The first Find reads the JSON table
 * into entries that hold only file names and settings; the first request for a name then decodes
 * its WAV into the entry. Success and failure are both kept there, so later calls do not go back
 * to the disk.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/wav_file.h"
#include "platform/core/log.h"
#include "platform/scene/content.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace patrol {

void ClipLibrary::ReadTable()
{
    // Set before anything can fail, so a missing or broken table is tried and logged once, not on
    // every Find.
    tableRead_ = true;
    if (folder_.empty()) folder_ = Content::root() + "/audio";
    const std::string path = folder_ + "/clips.json";
    std::ifstream in(path);
    if (!in) {
        Log::Write("No sound table at " + path + ": the game is silent");
        return;
    }
    // With exceptions off, a parse error yields a discarded value, which is no object and so fails
    // the next check.
    const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object() || !table.contains("clips") || !table["clips"].is_object()) {
        Log::Write("The sound table " + path + " cannot be read");
        return;
    }
    for (const auto& [name, e] : table["clips"].items()) {
        // A name already present came from Add and wins over the table.
        if (!e.is_object() || entries_.count(name) > 0) continue;
        Entry entry;
        entry.file = e.value("file", "");
        entry.data.family = e.value("family", "");
        entry.data.spatial = e.value("spatial", false);
        entry.data.minDistance = e.value("minDistance", 1.0f);
        entry.data.maxDistance = e.value("maxDistance", 50.0f);
        // Files sit in the audio folder itself: a name that reaches out of it is refused.
        if (!Content::IsPlainName(entry.file)) {
            Log::Write("The sound table names a file outside its folder for " + name);
            continue;
        }
        entries_.emplace(name, std::move(entry));
    }
}

const ClipData* ClipLibrary::Find(const std::string& name)
{
    if (!tableRead_) ReadTable();
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // operator[] creates a missing name as false, so only its first miss is logged.
        if (!unknown_[name]) Log::Write("No sound for the clip " + name);
        unknown_[name] = true;
        return nullptr;
    }
    Entry& e = it->second;
    if (!e.loaded && !e.failed) {
        std::string error;
        e.failed = !ReadWav(folder_ + "/" + e.file, e.data.samples, e.data.sampleRate, error);
        e.loaded = !e.failed;
        if (e.failed) Log::Write("The clip " + name + " cannot be read: " + error);
    }
    // Map nodes stay put, so this pointer survives the insertion of other clips.
    return e.loaded ? &e.data : nullptr;
}

void ClipLibrary::Add(const std::string& name, ClipData clip)
{
    Entry e;
    e.data = std::move(clip);
    e.loaded = true;
    entries_[name] = std::move(e);
}

} // namespace patrol
