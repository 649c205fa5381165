#pragma once
// A parsed content file kept in one piece: the text it was read from and the
// values, in a few large blocks rather than one allocation per value, so a
// scene of ten thousand objects parses and frees in a few milliseconds.
// Strings without escapes point into the kept text. Parsing never throws.
//
// It takes only JSON that nlohmann's parser takes too (RFC 8259, an optional
// byte-order mark, UTF-8 checked) and tells numbers apart the same way (an
// integer without a sign is unsigned; one beyond 64 bits is a float). It may
// refuse some rare text the library takes (a number that underflows); the
// caller (ContentJson) then parses with the library, for its verdict and its
// message, and hands the result to Assign.
#include "platform/scene/json_node.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Takes `text` over (it is left empty). False when the text is not JSON,
    // nests deeper than `maxDepth` arrays and objects, or gives a key twice in
    // one object: the document is then empty (null), `text` is as it was,
    // and nothing says why (see ContentJson::ParseDocument).
    bool Parse(std::string& text, int maxDepth);
    // The same from a value nlohmann holds (what a refused quick parse falls
    // back to when the library takes the text after all).
    void Assign(const nlohmann::ordered_json& value);

    const JsonNode& root() const { return root_; }

    // Room for `bytes` (aligned for any value), kept until the document goes.
    void* Allocate(std::size_t bytes);

private:
    class Parser;

    void Clear();
    JsonNode Copy(const nlohmann::ordered_json& value);

    std::string text_;
    JsonNode root_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t blockBytes_ = 0;
};

} // namespace patrol
