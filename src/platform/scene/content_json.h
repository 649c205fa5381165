#pragma once
// Reading JSON that comes from files or from outside the program: scenes,
// prefabs, settings. Nothing here throws. A document nested deeper than
// kMaxDepth arrays and objects is refused (the parser would otherwise recurse
// as deep as the input asks), and a key given twice in one object is an error
// rather than a silent overwrite. Objects keep their keys in file order, so
// fields are set in the order a file lists them.
#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace patrol {

class ContentJson {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // False with `error` saying what is wrong and where ("line 3, column 7: ...").
    static bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                      int maxDepth = kMaxDepth);
    // Reads and parses a file; a missing, unreadable or oversized file fails
    // the same way.
    static bool ReadFile(const std::string& path, nlohmann::ordered_json& out, std::string& error);

    // An empty document to parse into, for trees kept a while (scenes,
    // prefabs). It is freed bottom-up, several times faster for a large tree than
    // the library's own destructor, which moves every value through a work
    // list first.
    static std::shared_ptr<nlohmann::ordered_json> NewDocument();
};

} // namespace patrol
