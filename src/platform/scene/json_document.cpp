/*
 * Turns JSON text, or a value nlohmann already holds, into JsonNode trees whose arrays, objects
 * and decoded strings live in blocks handed out by Allocate. Parse takes the caller's text, lets
 * Parser walk it with one cursor, and sets the root only once the whole text is accepted; on
 * failure the text goes back. Assign reaches the same form through Copy. Both begin with Clear,
 * which ends every node and view of the earlier content. Nodes hold bare pointers, so the text and
 * the blocks must stay put while any node is in use.
 */
#include "platform/scene/json_document.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

// Allocate rounds each request up to a multiple of this, so the pointer left for the next request
// is aligned for nodes and members alike.
constexpr std::size_t kAlign = alignof(std::max_align_t);
// A parsed document's first block is sized from its text, so this floor
// only keeps the tiny ones (a model's node tree, a short table) from taking
// many small blocks; a scene holds hundreds of such documents.
constexpr std::size_t kMinBlock = std::size_t{4} << 10;

// Bytes a string may hold as they are: printable ASCII other than the quote
// and the backslash. Everything else needs a closer look.
struct PlainTable {
    // Index it with an unsigned char: where char is signed, bytes from 0x80 up are negative and
    // would read before the table.
    bool plain[256] = {};
    constexpr PlainTable()
    {
        // 0x7F counts as plain too, since JSON bars only the control characters below 0x20 from a
        // string.
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    }
};
constexpr PlainTable kPlain;

// Exactly the four blanks JSON allows, whatever the locale. A form feed between values is not
// skipped and so makes the text fail.
bool IsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the UTF-8 sequence at `p` (well formed, shortest form, no
// surrogates, at most U+10FFFF), or 0 when it is not one.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end)
{
    // Read without a bounds check, so `p` must be before `end`. ASCII also gets 0 here; both
    // callers deal with it before they ask.
    const unsigned char c = p[0];
    // The bounds test comes first, so a sequence cut off by the end of the text gives 0 instead of
    // a read past it.
    const auto in = [&](std::size_t i, unsigned char lo, unsigned char hi) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
        return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    // The second byte carries the special limits. ED A0 80 would be the surrogate U+D800, so ED
    // stops at 9F; E0 starts at A0 and F0 at 90 to refuse overlong forms, and F4 stops at 8F to
    // stay within U+10FFFF.
    if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to four bytes and advances the caller's pointer, without checking for room. U+20AC
// becomes E2 82 AC. Surrogate halves must be joined or refused beforehand, as they would be
// written here like any three-byte character.
void PutUtf8(char*& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Small objects are compared pair by pair; larger ones sorted.
bool RepeatsKey(const JsonMember* members, std::size_t n)
{
    // At most 28 comparisons for eight members, with no allocation.
    if (n <= 8) {
        for (std::size_t i = 1; i < n; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (members[i].key == members[j].key) return true;
        return false;
    }
    // Views of the keys are sorted rather than the members, which have to stay in file order.
    std::vector<std::string_view> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) keys.push_back(members[i].key);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

} // namespace

// Recursive descent over the kept text. The values of the containers being
// read wait on two stacks; a container's entries move into the document in
// one block when it closes, so every array and object is contiguous.
class JsonDocument::Parser {
public:
    Parser(JsonDocument& doc, int maxDepth) : doc_(doc), maxDepth_(maxDepth)
    {
        // The cursor points into the document's own string, so that string must already hold the
        // text and must not be moved or changed while parsing.
        p_ = doc.text_.data();
        end_ = p_ + doc.text_.size();
    }

    bool Document(JsonNode& out)
    {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but blanks after the one value fails the parse, so `{} {}` is refused.
        return p_ == end_;
    }

private:
    void SkipSpace()
    {
        while (p_ != end_ && IsSpace(*p_)) ++p_;
    }

    // Expects the cursor past any blanks. `out` is written only on success. `depth` counts the
    // containers around this value, so an outermost array is opened at depth 1.
    bool Value(JsonNode& out, int depth)
    {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"': {
            std::string_view s;
            if (!String(s)) return false;
            out = JsonNode::String(s);
            return true;
        }
        case 't':
            return Word("true", out, JsonNode::Bool(true));
        case 'f':
            return Word("false", out, JsonNode::Bool(false));
        case 'n':
            return Word("null", out, JsonNode());
        default:
            // Any other character lands here too; Number refuses it unless it is a digit or a
            // minus sign followed by one.
            return Number(out);
        }
    }

    // What follows the word is not looked at: in `truex` the word matches, and the `x` is then
    // refused by Next or by the end test in Document.
    bool Word(std::string_view word, JsonNode& out, JsonNode value)
    {
        if (static_cast<std::size_t>(end_ - p_) < word.size() ||
            std::memcmp(p_, word.data(), word.size()) != 0)
            return false;
        p_ += word.size();
        out = value;
        return true;
    }

    // Past the opening bracket; false beyond the depth limit. `empty` when
    // the container closes at once.
    bool Open(char close, int depth, bool& empty)
    {
        // Also bounds the recursion, and with it the call stack. With a limit of 2, `[[1]]` passes
        // and `[[[1]]]` fails; with 0 only a bare scalar does.
        if (depth > maxDepth_) return false;
        ++p_;
        SkipSpace();
        empty = p_ != end_ && *p_ == close;
        if (empty) ++p_;
        return true;
    }

    // After an entry: true with `more` set past a ',', true at the closing
    // bracket, false at anything else.
    bool Next(char close, bool& more)
    {
        SkipSpace();
        if (p_ == end_) return false;
        more = *p_ == ',';
        if (!more && *p_ != close) return false;
        ++p_;
        // A closing bracket is not accepted after a comma: `[1,]` goes back to Value, which finds
        // no number at `]`, and an object insists on a quote.
        if (more) SkipSpace();
        return true;
    }

    // The entries above `base` moved into the document as one block.
    template <class T> const T* Take(std::vector<T>& stack, std::size_t base, std::size_t& n)
    {
        // `base` is an index and not a pointer because nested containers may make the stack
        // reallocate. An empty container asks for zero bytes, and its block may then be null.
        n = stack.size() - base;
        auto* block = static_cast<T*>(doc_.Allocate(n * sizeof(T)));
        std::uninitialized_copy(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end(), block);
        // Drops only this container's entries; those of the enclosing ones stay below, and the
        // capacity is kept for the next container.
        stack.resize(base);
        return block;
    }

    bool Array(JsonNode& out, int depth)
    {
        const std::size_t base = items_.size();
        bool empty = false, more = true;
        if (!Open(']', depth, empty)) return false;
        while (!empty && more) {
            JsonNode item;
            if (!Value(item, depth)) return false;
            // Pushed only once the item is complete. In `[1,[2,3]]` the inner array starts at base
            // 1, moves 2 and 3 out, and shrinks the stack back to 1 before it is pushed itself, so
            // the outer block gets two nodes.
            items_.push_back(item);
            if (!Next(']', more)) return false;
        }
        std::size_t n = 0;
        const JsonNode* block = Take(items_, base, n);
        out = JsonNode::Array(block, n);
        return true;
    }

    bool Object(JsonNode& out, int depth)
    {
        const std::size_t base = members_.size();
        bool empty = false, more = true;
        if (!Open('}', depth, empty)) return false;
        while (!empty && more) {
            JsonMember m;
            // The test for a quote comes first because String steps over the current character
            // without looking at it.
            if (p_ == end_ || *p_ != '"' || !String(m.key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (!Value(m.value, depth)) return false;
            members_.push_back(m);
            if (!Next('}', more)) return false;
        }
        if (RepeatsKey(members_.data() + base, members_.size() - base)) return false;
        std::size_t n = 0;
        const JsonMember* block = Take(members_, base, n);
        out = JsonNode::Object(block, n);
        return true;
    }

    // A string at p_ (on its opening quote). Without escapes it stays in the
    // text; with them it is decoded into the document.
    bool String(std::string_view& out)
    {
        const char* start = ++p_;
        for (;;) {
            while (p_ != end_ && kPlain.plain[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            // Starts over from `start`, so the plain part already passed is copied along with the
            // rest.
            if (c == '\\') return Escaped(start, out);
            if (c < 0x20) return false;
            const std::size_t n = Utf8Length(reinterpret_cast<const unsigned char*>(p_),
                                             reinterpret_cast<const unsigned char*>(end_));
            if (n == 0) return false;
            p_ += n;
        }
        out = std::string_view(start, static_cast<std::size_t>(p_ - start));
        ++p_;
        return true;
    }

    // The rest of a string from its first escape: decoded text is never
    // longer than the source.
    bool Escaped(const char* start, std::string_view& out)
    {
        // Stepping over a backslash together with the next character keeps an escaped quote from
        // ending the search.
        const char* close = p_;
        // Find the closing quote to size the copy; escapes are checked below.
        while (close != end_ && *close != '"') close += *close == '\\' && close + 1 != end_ ? 2 : 1;
        if (close == end_) return false;
        char* const begin = static_cast<char*>(doc_.Allocate(static_cast<std::size_t>(close - start) + 1));
        std::memcpy(begin, start, static_cast<std::size_t>(p_ - start));
        char* w = begin + (p_ - start);
        while (*p_ != '"') {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '\\') {
                if (++p_ == end_) return false;
                switch (*p_++) {
                case '"':
                    *w++ = '"';
                    break;
                case '\\':
                    *w++ = '\\';
                    break;
                case '/':
                    *w++ = '/';
                    break;
                case 'b':
                    *w++ = '\b';
                    break;
                case 'f':
                    *w++ = '\f';
                    break;
                case 'n':
                    *w++ = '\n';
                    break;
                case 'r':
                    *w++ = '\r';
                    break;
                case 't':
                    *w++ = '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    // A high half must be followed at once by an escaped low half. D83D DE00 gives
                    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low half on its own is refused
                    // below.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                        p_ += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    PutUtf8(w, cp);
                    break;
                }
                default:
                    return false;
                }
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                *w++ = *p_++;
            } else {
                const std::size_t n = Utf8Length(reinterpret_cast<const unsigned char*>(p_),
                                                 reinterpret_cast<const unsigned char*>(end_));
                if (n == 0) return false;
                std::memcpy(w, p_, n);
                w += n;
                p_ += n;
            }
            // The loop condition reads *p_, so the end has to be ruled out before each new round.
            if (p_ == end_) return false;
        }
        ++p_;
        out = std::string_view(begin, static_cast<std::size_t>(w - begin));
        return true;
    }

    // Shifts four digits into `cp`, which the caller must have set to 0.
    bool Hex4(std::uint32_t& cp)
    {
        if (end_ - p_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const int d = HexDigit(*p_++);
            if (d < 0) return false;
            cp = cp << 4 | static_cast<std::uint32_t>(d);
        }
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number(JsonNode& out)
    {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        const char* digits = p_;
        // A leading zero stands alone: `01` ends as a number after the 0, and the 1 left over
        // fails in the caller.
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        const char* digitsEnd = p_;
        bool isFloat = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            isFloat = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            isFloat = true;
        }
        if (!isFloat) {
            std::uint64_t u = 0;
            // Read without the sign, as from_chars takes no minus for an unsigned type. Too many
            // digits set `ec`, and the value falls through to the float below.
            const auto [ptr, ec] = std::from_chars(digits, digitsEnd, u);
            if (ec == std::errc() && ptr == digitsEnd) {
                if (!negative) {
                    out = JsonNode::Unsigned(u);
                    return true;
                }
                // The magnitude may reach 2^63, one more than int64 holds as a positive number.
                // That one case is given as INT64_MIN, since negating it after the cast would
                // overflow.
                if (u <= std::uint64_t{1} << 63) {
                    out = JsonNode::Integer(u == std::uint64_t{1} << 63 ? INT64_MIN
                                                                        : -static_cast<std::int64_t>(u));
                    return true;
                }
            }
            // Beyond 64 bits: a float, as the library reads it.
        }
        double d = 0;
        const auto [ptr, ec] = std::from_chars(start, p_, d);
        // Out of range (overflow, or an underflow the library would take):
        // left to the library's verdict.
        if (ec != std::errc() || ptr != p_) return false;
        out = JsonNode::Float(d);
        return true;
    }

    JsonDocument& doc_;
    const int maxDepth_;
    const char* p_;
    const char* end_;
    // Shared by all open containers, each owning the entries above the base it noted on entry.
    std::vector<JsonNode> items_;
    std::vector<JsonMember> members_;
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;

void JsonDocument::Clear()
{
    // The root goes back to null before the memory behind it is freed.
    root_ = JsonNode();
    blocks_.clear();
    // With nothing left over, the next Allocate opens a new block instead of writing into a freed
    // one.
    next_ = nullptr;
    left_ = 0;
    text_.clear();
}

// Parse presets blockBytes_ to half the first block it wants, since the size is doubled before
// use: a text of 100,000 bytes sets 50,000, giving blocks of 100,000, then 200,000. The unused
// tail of a block is given up when a request does not fit.
void* JsonDocument::Allocate(std::size_t bytes)
{
    bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (bytes > left_) {
        // Each block at least doubles the last, so a document of any size
        // takes a handful.
        blockBytes_ = std::max({kMinBlock, blockBytes_ * 2, bytes});
        // The bytes are left uninitialised. Blocks never grow or move, so pointers handed out
        // earlier stay good when another is added.
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockBytes_));
        next_ = blocks_.back().get();
        left_ = blockBytes_;
    }
    void* out = next_;
    next_ += bytes;
    left_ -= bytes;
    return out;
}

bool JsonDocument::Parse(std::string& text, int maxDepth)
{
    Clear();
    text_ = std::move(text);
    text.clear();
    // Values take about as many bytes as the text: one block holds a
    // typical document.
    blockBytes_ = std::max(kMinBlock, text_.size()) / 2;
    Parser parser(*this, maxDepth);
    JsonNode root;
    if (!parser.Document(root)) {
        // The parser is not used after this; Clear then drops the blocks a partial parse had
        // filled.
        text = std::move(text_);
        Clear();
        return false;
    }
    root_ = root;
    return true;
}

void JsonDocument::Assign(const nlohmann::ordered_json& value)
{
    Clear();
    root_ = Copy(value);
}

// Copies every string and key, so the source value may go afterwards. Sizes are known up front, so
// entries are written straight into their block without the parser's stacks.
JsonNode JsonDocument::Copy(const nlohmann::ordered_json& value)
{
    using Json = nlohmann::ordered_json;
    switch (value.type()) {
    case Json::value_t::boolean:
        return JsonNode::Bool(value.get<bool>());
    case Json::value_t::number_integer:
        return JsonNode::Integer(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return JsonNode::Unsigned(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return JsonNode::Float(value.get<double>());
    case Json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        // The extra byte keeps the request above zero, so an empty string also gets a real
        // address. No terminator is written.
        char* copy = static_cast<char*>(Allocate(s.size() + 1));
        std::memcpy(copy, s.data(), s.size());
        return JsonNode::String(std::string_view(copy, s.size()));
    }
    case Json::value_t::array: {
        auto* block = static_cast<JsonNode*>(Allocate(value.size() * sizeof(JsonNode)));
        std::size_t i = 0;
        // The array's block is reserved before its items are copied; what they allocate comes
        // after it and leaves it in place.
        for (const Json& e : value) new (block + i++) JsonNode(Copy(e));
        return JsonNode::Array(block, value.size());
    }
    case Json::value_t::object: {
        auto* block = static_cast<JsonMember*>(Allocate(value.size() * sizeof(JsonMember)));
        std::size_t i = 0;
        for (const auto& [key, v] : value.items()) {
            char* copy = static_cast<char*>(Allocate(key.size() + 1));
            std::memcpy(copy, key.data(), key.size());
            new (block + i++) JsonMember{std::string_view(copy, key.size()), Copy(v)};
        }
        return JsonNode::Object(block, value.size());
    }
    // Null, and the library's binary and discarded kinds, all become null.
    default:
        return JsonNode();
    }
}

} // namespace patrol
