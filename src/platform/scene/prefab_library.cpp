/*
 * Looks prefab files up by name, parsing each on its first successful request and answering later
 * ones from the cache.
 */
#include "platform/scene/prefab_library.h"

#include "platform/scene/content.h"
#include "platform/scene/content_json.h"
#include "platform/scene/json_document.h"

namespace patrol {

const PrefabLibrary::Entry* PrefabLibrary::Find(std::string_view name, std::string& error)
{
    std::string key(name);
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
    if (!Content::IsPlainName(name)) {
        error = "\"" + key + "\" is not a prefab name";
        return nullptr;
    }
    Entry entry{Content::PrefabPath(name), nullptr};
    auto doc = std::make_shared<JsonDocument>();
    std::string why;
    if (!ContentJson::ReadDocument(entry.file, *doc, why)) {
        error = entry.file + ": " + why;
        return nullptr;
    }
    entry.doc = std::move(doc);
    // Entries are never erased and rehashing an unordered_map moves no element, so the returned
    // pointer lasts as long as the library. Failures returned earlier, uncached, so the next call
    // tries again.
    return &cache_.emplace(std::move(key), std::move(entry)).first->second;
}

} // namespace patrol
