#pragma once
// One driver command line split into words. Words are separated by spaces; a
// word that starts with a double quote is a JSON string (escapes allowed)
// up to its closing quote. Brackets keep a JSON array or object whole, so
// `set X [1, 2, 3]` has three words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class CommandLine {
public:
    // Fails (nullopt, with `error` set) on an unterminated string or bracket.
    static std::optional<CommandLine> Parse(std::string_view line, std::string& error);

    std::size_t size() const { return words_.size(); }
    const std::string& operator[](std::size_t i) const { return words_[i]; }
    // The word as written (quotes and escapes kept), for values given as JSON.
    const std::string& raw(std::size_t i) const { return raw_[i]; }
    // Everything from word i to the end of the line, as written.
    std::string_view RestFrom(std::size_t i) const;

private:
    std::string line_;
    std::vector<std::string> words_;
    std::vector<std::string> raw_;
    std::vector<std::size_t> starts_;
};

} // namespace patrol
