#pragma once
// The text of a saved preferences file, one JSON object on one line:
//
//   {"format":1,"checksum":"b7e2b5ad","entries":{"currency":{"float":"847.6"},"unlockedLevels":{"int":3}}}
//
// `checksum` is the CRC-32 of the exact bytes of the `entries` object as they
// stand in the file, so a file cut short or altered anywhere reads as damaged
// even where what is left still parses. The header has this exact layout;
// only a trailing newline is optional.
//
// Each entry names its type: {"int": integer}, {"string": text} or
// {"float": text}, where the text is the shortest decimal that reads back
// as the same float (std::to_chars), so every finite value and both
// infinities come back with identical bits; a NaN comes back as a NaN of the
// same sign, without its payload. Strings and keys are written as UTF-8;
// bytes that are not valid UTF-8 are written as U+FFFD.
#include "platform/prefs/prefs_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace patrol {

class PrefsCodec {
public:
    static std::string Encode(const PrefEntries& entries);
    // nullopt for anything Encode would not have written: wrong layout,
    // checksum or types, or an int out of range. `damage`, when given, is then
    // set to how the damage was found ("checksum mismatch", "the file is cut
    // short", ...), a phrase for a log line.
    static std::optional<PrefEntries> Decode(std::string_view text, std::string* damage = nullptr);
    // The CRC-32 (as in zlib and PNG) that the header carries for `entriesText`.
    static std::uint32_t Checksum(std::string_view entriesText);
};

} // namespace patrol
