#pragma once
// The models of content/models/, each read once and kept by name (its file
// path, so a change of content folder reads afresh). Scene loading, the
// renderers and the animators all read through it. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

struct Model;

class ModelLibrary {
public:
    static ModelLibrary& Get();

    // The model content/models/<name>.glb, or null with `error` set to a
    // line naming the file and what is wrong (missing, truncated, invalid).
    // A failure is remembered too: the file is not read again until Clear.
    const Model* Find(std::string_view name, std::string& error);

    // The window wants vertex arrays and texture pixels; headless runs do
    // not (nodes, skins, clips and bounds only). Models already read without
    // them are read again on their next Find; the copy read before stays
    // alive (pointers to it stay good) until Clear.
    void SetKeepVertexData(bool keep) { keepVertexData_ = keep; }
    bool keepVertexData() const { return keepVertexData_; }

    // Forgets every model: pointers handed out before are no longer good.
    void Clear()
    {
        models_.clear();
        retired_.clear();
    }

    // Largest .glb read, in bytes.
    static constexpr std::size_t kMaxFileBytes = 32u << 20;

private:
    struct Entry {
        std::shared_ptr<const Model> model; // null: the read failed
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> models_;  // by file path
    std::vector<std::shared_ptr<const Model>> retired_; // read again with vertex data
    bool keepVertexData_ = false;
};

} // namespace patrol
