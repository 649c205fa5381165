#pragma once
// Reading JSON that comes from files or from outside the program: scenes,
// prefabs, settings. Nothing here throws. A document nested deeper than
// kMaxDepth arrays and objects is refused (the parser would otherwise recurse
// as deep as the input asks), and a key given twice in one object is an error
// rather than a silent overwrite. Objects keep their keys in file order, so
// fields are set in the order a file lists them.
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class ContentJson {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // Where an object stands while it is being read: the containers open
    // around it from the root down to itself, and the key each of them but the
    // root sits under ("" for an array item: ["objects", ""] is an item of the
    // root's "objects").
    struct Position {
        const std::vector<nlohmann::ordered_json*>& open;
        const std::vector<std::string_view>& where;
    };
    // Told of each object that closes as an item of an array. Returning true
    // takes the object out of the document (what the hook did not move out of
    // it is freed at once); setting `error` stops the parse.
    using ObjectHook =
        std::function<bool(const Position& at, nlohmann::ordered_json& object, std::string& error)>;

    // False with `error` saying what is wrong and where ("line 3, column 7: ...").
    static bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                      const ObjectHook& hook = nullptr, int maxDepth = kMaxDepth);
    // Reads a file whole; a missing, unreadable or oversized file fails.
    static bool ReadText(const std::string& path, std::string& text, std::string& error);
    // ReadText, then Parse.
    static bool ReadFile(const std::string& path, nlohmann::ordered_json& out, std::string& error);

    // Empties a value bottom-up. For a large tree this is several times faster
    // than the library's own destructor, which first moves every value through
    // a work list.
    static void Release(nlohmann::ordered_json& value);
    // An empty document to parse into, released that way when the last
    // holder lets go: for trees kept a while (prefabs).
    static std::shared_ptr<nlohmann::ordered_json> NewDocument();
};

} // namespace patrol
