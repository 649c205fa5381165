#pragma once
// The prefab files of the content folder, each parsed once and kept (per
// engine: the scene loading system owns one). Nested prefabs, scene
// instances and run-time Instantiate all read through it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace patrol {

class JsonDocument;

class PrefabLibrary {
public:
    struct Entry {
        std::string file; // content/prefabs/<name>.json, for messages
        std::shared_ptr<const JsonDocument> doc;
    };

    // The prefab's parsed file, or null with `error` set (the message starts
    // with the file). Names are plain file names: no folders, no leading dot.
    const Entry* Find(std::string_view name, std::string& error);
    // Lets go of a prefab's parsed file (a large one made once per load,
    // such as a level's city); the next use reads it again.
    void Forget(std::string_view name) { cache_.erase(std::string(name)); }

private:
    std::unordered_map<std::string, Entry> cache_;
};

} // namespace patrol
