#pragma once
// The game's sounds by clip name: content/audio/clips.json says for each
// clip its file, its family (music, ui, gun, ...) and, for a sound heard in
// space, the distance up to which it is heard at full level and the one
// past which it is no longer heard. Files are read the first time a clip is
// asked for; a name the table does not know is told of once in the log.
#include <map>
#include <string>
#include <vector>

namespace patrol {

struct ClipData {
    std::vector<float> samples; // mono, -1..1
    int sampleRate = 22050;
    std::string family;
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 50;
};

class ClipLibrary {
public:
    // Reads the table of `audioFolder` (the content's audio/ folder) lazily;
    // an empty folder means the content root's.
    explicit ClipLibrary(std::string audioFolder = "") : folder_(std::move(audioFolder)) {}

    // Null for a clip that is not in the table or whose file cannot be read.
    const ClipData* Find(const std::string& name);
    // A clip made in code (tests), in front of the table's.
    void Add(const std::string& name, ClipData clip);

private:
    void ReadTable();

    struct Entry {
        std::string file;
        ClipData data;
        bool loaded = false;
        bool failed = false;
    };
    std::string folder_;
    bool tableRead_ = false;
    std::map<std::string, Entry> entries_;
    std::map<std::string, bool> unknown_; // names already told of
};

} // namespace patrol
