/*
 * Loads models on demand and caches the outcome, success or failure, under the file path. Find
 * answers from the cache where it can, and otherwise checks the size, reads the whole file and
 * parses it with the current vertex-data switch.
 */
#include "platform/model/model_library.h"

#include "platform/model/glb_reader.h"
#include "platform/model/model.h"
#include "platform/scene/content.h"

#include <fstream>
#include <iterator>

namespace patrol {
namespace {

// The whole file, or false with `error` set.
bool ReadFile(const std::string& path, std::string& bytes, std::string& error)
{
    // Opened at the end so that tellg gives the size, which lets the limit be checked before any
    // memory is taken.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return error = "no such file", false;
    const std::streamoff size = in.tellg();
    if (size < 0) return error = "cannot be read", false;
    if (static_cast<std::size_t>(size) > ModelLibrary::kMaxFileBytes)
        return error = "larger than 32 MiB", false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return error = "cannot be read", false;
    return true;
}

} // namespace

ModelLibrary& ModelLibrary::Get()
{
    static ModelLibrary library;
    return library;
}

const Model* ModelLibrary::Find(std::string_view name, std::string& error)
{
    if (!Content::IsPlainName(name)) {
        error = "model \"" + std::string(name) + "\": not a plain file name";
        return nullptr;
    }
    const std::string path = Content::ModelPath(name);
    auto it = models_.find(path);
    // A remembered failure is returned as it is. A full model also serves callers that need no
    // vertex data, so only a headless copy with the switch on is read again.
    if (it != models_.end() &&
        (it->second.model == nullptr || it->second.model->hasVertexData || !keepVertexData_)) {
        error = it->second.error;
        return it->second.model.get();
    }
    // Keeps the headless copy alive for those still holding its pointer, since the assignment
    // below replaces the entry.
    if (it != models_.end()) retired_.push_back(std::move(it->second.model));
    Entry entry;
    auto model = std::make_shared<Model>();
    model->name = std::string(name);
    model->file = path;
    std::string bytes, why;
    GlbReadOptions options;
    options.keepVertexData = keepVertexData_;
    if (ReadFile(path, bytes, why) && ReadGlb(bytes, options, *model, why))
        entry.model = std::move(model);
    else
        entry.error = path + ": " + why;
    error = entry.error;
    Entry& kept = models_[path] = std::move(entry);
    return kept.model.get();
}

} // namespace patrol
