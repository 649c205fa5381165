/*
 * Splits one command line into words in a single pass from left to right. Parse picks a rule from
 * a word's first character: a quote goes to DecodeString, a bracket is scanned to its matching
 * close, and other text runs to the next blank. A word is stored three ways at the same index, as
 * its decoded text, its written text and its start offset in the kept line. RestFrom uses the
 * offsets to hand back the tail of the line unsplit.
 */
#include "platform/driver/command_line.h"

namespace patrol {
namespace {

// Decodes the JSON string starting at s[i] == '"'; i ends past the quote.
bool DecodeString(std::string_view s, std::size_t& i, std::string& out, std::string& error)
{
    ++i;
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash that ends the input leaves the loop and is reported as an unterminated
        // string.
        if (i >= s.size()) break;
        char e = s[i++];
        switch (e) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            // i already stands past the u, so four more characters must lie within s before they
            // are read.
            if (i + 4 > s.size()) {
                error = "bad \\u escape";
                return false;
            }
            unsigned code = 0;
            for (int k = 0; k < 4; ++k) {
                char h = s[i++];
                code <<= 4;
                if (h >= '0' && h <= '9')
                    code |= static_cast<unsigned>(h - '0');
                else if (h >= 'a' && h <= 'f')
                    code |= static_cast<unsigned>(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F')
                    code |= static_cast<unsigned>(h - 'A' + 10);
                else {
                    error = "bad \\u escape";
                    return false;
                }
            }
            // UTF-8 for the basic plane; surrogate pairs are kept as written.
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            break;
        }
        default:
            error = std::string("bad escape \\") + e;
            return false;
        }
    }
    error = "unterminated string";
    return false;
}

} // namespace

std::optional<CommandLine> CommandLine::Parse(std::string_view line, std::string& error)
{
    CommandLine cl;
    cl.line_ = std::string(line);
    std::string_view s = cl.line_;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        if (i >= s.size()) break;
        std::size_t start = i;
        std::string word;
        if (s[i] == '"') {
            if (!DecodeString(s, i, word, error)) return std::nullopt;
        } else if (s[i] == '[' || s[i] == '{') {
            int depth = 0;
            bool inString = false;
            for (; i < s.size(); ++i) {
                char c = s[i];
                // Brackets inside a string do not count: in ["]", 2] the first ] is passed over
                // and depth falls to 0 at the last one.
                if (inString) {
                    if (c == '\\')
                        ++i;
                    else if (c == '"')
                        inString = false;
                    continue;
                }
                if (c == '"')
                    inString = true;
                else if (c == '[' || c == '{')
                    ++depth;
                else if ((c == ']' || c == '}') && --depth == 0) {
                    // The break skips the loop's own ++i, so the closing bracket is stepped over
                    // here.
                    ++i;
                    break;
                }
            }
            // A string left open inside the brackets ends up here too, with depth still above 0.
            if (depth != 0) {
                error = "unterminated bracket";
                return std::nullopt;
            }
            word = std::string(s.substr(start, i - start));
        } else {
            while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
            word = std::string(s.substr(start, i - start));
        }
        cl.words_.push_back(std::move(word));
        cl.raw_.emplace_back(s.substr(start, i - start));
        // Offsets stay valid when the CommandLine is moved or copied, which views into line_ might
        // not.
        cl.starts_.push_back(start);
    }
    return cl;
}

std::string_view CommandLine::RestFrom(std::size_t i) const
{
    if (i >= starts_.size()) return {};
    // The result points into line_, so it must not outlive this object. For the line: say hi
    // "there", RestFrom(1) is hi "there" with its quotes.
    std::string_view rest = std::string_view(line_).substr(starts_[i]);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.remove_suffix(1);
    return rest;
}

} // namespace patrol
