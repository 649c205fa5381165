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

class JsonDocument;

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

    // Scenes and prefabs, kept while their objects are built: the same rules
    // and messages as Parse, read by the compact document's own parser (the
    // library parses only text that parser refuses, for its verdict and
    // message).
    static bool ParseDocument(std::string text, JsonDocument& out, std::string& error,
                              int maxDepth = kMaxDepth);
    static bool ReadDocument(const std::string& path, JsonDocument& out, std::string& error);
};

} // namespace patrol
