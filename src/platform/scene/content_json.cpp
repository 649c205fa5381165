#include "platform/scene/content_json.h"

#include "platform/scene/json_document.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

namespace patrol {
namespace {

using Json = nlohmann::ordered_json;

// Builds the document from the parser's events, refusing what nests too
// deep and keys given twice. Values go straight into the containers (no
// lookup per key); duplicates are found once per object, when it closes.
class DomBuilder {
public:
    // Content is mostly small containers (vectors, transforms, a few fields):
    // room for these from the start saves the reallocations of growing them.
    static constexpr std::size_t kSmall = 4;

    DomBuilder(Json& root, int maxDepth, std::string& error) : root_(root), maxDepth_(maxDepth), error_(error)
    {
    }

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(Json::number_integer_t v) { return Put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
    bool string(Json::string_t& v) { return Put(std::move(v)); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t)
    {
        if (!Open(Json::object())) return false;
        stack_.back()->get_ref<Json::object_t&>().reserve(kSmall);
        return true;
    }
    bool start_array(std::size_t)
    {
        if (!Open(Json::array())) return false;
        stack_.back()->get_ref<Json::array_t&>().reserve(kSmall);
        return true;
    }
    bool end_array() { return stack_.pop_back(), true; }

    bool key(Json::string_t& k)
    {
        auto& object = stack_.back()->get_ref<Json::object_t&>();
        object.emplace_back(std::move(k), nullptr);
        slot_ = &object.back().second;
        return true;
    }

    bool end_object()
    {
        const auto& object = stack_.back()->get_ref<const Json::object_t&>();
        if (const std::string* twice = RepeatedKey(object))
            return Fail("key \"" + *twice + "\" appears twice in one object");
        stack_.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e)
    {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: ...".
        std::string text = e.what();
        if (auto close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
        return Fail(text);
    }

private:
    // Small objects are compared pair by pair; larger ones sorted.
    static const std::string* RepeatedKey(const Json::object_t& object)
    {
        const std::size_t n = object.size();
        if (n <= 8) {
            for (auto i = object.begin(); i != object.end(); ++i)
                for (auto j = object.begin(); j != i; ++j)
                    if (i->first == j->first) return &i->first;
            return nullptr;
        }
        std::vector<const std::string*> keys;
        keys.reserve(n);
        for (const auto& entry : object) keys.push_back(&entry.first);
        std::sort(keys.begin(), keys.end(),
                  [](const std::string* a, const std::string* b) { return *a < *b; });
        for (std::size_t i = 1; i < n; ++i)
            if (*keys[i] == *keys[i - 1]) return keys[i];
        return nullptr;
    }

    bool Fail(std::string text)
    {
        error_ = std::move(text);
        return false;
    }

    Json* Place(Json&& v)
    {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.get_ref<Json::array_t&>().push_back(std::move(v));
            return &top.get_ref<Json::array_t&>().back();
        }
        *slot_ = std::move(v);
        return slot_;
    }

    bool Put(Json&& v) { return Place(std::move(v)), true; }

    bool Open(Json&& container)
    {
        if (static_cast<int>(stack_.size()) >= maxDepth_)
            return Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        stack_.push_back(Place(std::move(container)));
        return true;
    }

    Json& root_;
    const int maxDepth_;
    std::string& error_;
    std::vector<Json*> stack_;
    Json* slot_ = nullptr;
};

// Children first, so that every value reaches its destructor empty: several
// times faster for a large tree than the library's own destructor, which
// moves every value through a work list first. The depth is that of a parsed
// document, at most kMaxDepth.
void Release(Json& j)
{
    if (j.is_array()) {
        auto& array = j.get_ref<Json::array_t&>();
        for (Json& e : array) Release(e);
        array.clear();
    } else if (j.is_object()) {
        auto& object = j.get_ref<Json::object_t&>();
        for (auto& entry : object) Release(entry.second);
        object.clear();
    }
}

// The whole file, or false with `error` set: missing, unreadable or larger
// than kMaxFileBytes.
bool ReadText(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > ContentJson::kMaxFileBytes) {
        error = "is larger than " + std::to_string(ContentJson::kMaxFileBytes >> 20) + " MB";
        return false;
    }
    text.assign(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) {
        error = "cannot be read";
        return false;
    }
    return true;
}

} // namespace

bool ContentJson::Parse(std::string_view text, nlohmann::ordered_json& out, std::string& error, int maxDepth)
{
    Json doc;
    DomBuilder builder(doc, maxDepth, error);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        if (error.empty()) error = "not valid JSON";
        Release(doc);
        return false;
    }
    Release(out);
    out = std::move(doc);
    return true;
}

bool ContentJson::ReadFile(const std::string& path, nlohmann::ordered_json& out, std::string& error)
{
    std::string text;
    return ReadText(path, text, error) && Parse(text, out, error);
}

bool ContentJson::ParseDocument(std::string text, JsonDocument& out, std::string& error, int maxDepth)
{
    if (out.Parse(text, maxDepth)) return true;
    // Refused: the library says why, or takes the text after all (a number
    // that underflows), and then its reading is the one kept.
    Json doc;
    if (!Parse(text, doc, error, maxDepth)) return false;
    out.Assign(doc);
    Release(doc);
    return true;
}

bool ContentJson::ReadDocument(const std::string& path, JsonDocument& out, std::string& error)
{
    std::string text;
    return ReadText(path, text, error) && ParseDocument(std::move(text), out, error);
}

} // namespace patrol
