/*
 * Translates key names and mouse button numbers into KeyCode values. A name is tried as a single
 * capital letter, then against the table, then as Alpha or F followed by a number, and ends as
 * None when nothing matches.
 */
#include "platform/app/key_code.h"

namespace patrol {
namespace {

struct NamedKey {
    std::string_view name;
    KeyCode code;
};

constexpr NamedKey kNamedKeys[] = {
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"LeftShift", KeyCode::LeftShift},
    {"LeftControl", KeyCode::LeftControl},
    {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},
    {"Mouse2", KeyCode::Mouse2},
};

KeyCode Offset(KeyCode first, int by)
{
    // Valid only inside a run of consecutive enum values, so callers check the range before
    // adding.
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

// The number a name ends with, when all of it after `prefix` is 1..2 digits.
int NumberAfter(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix)) return -1;
    std::string_view digits = name.substr(prefix.size());
    // A leading zero is refused, so F05 is not a second spelling of F5. At most two digits also
    // keeps n from overflowing.
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) return -1;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

KeyCode KeyCodeFromName(std::string_view name)
{
    // 'C' - 'A' is 2, giving 97 + 2 = 99. A lone F is settled here as the letter.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return Offset(KeyCode::A, name[0] - 'A');
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name) return k.code;
    if (int n = NumberAfter(name, "Alpha"); n >= 0 && n <= 9) return Offset(KeyCode::Alpha0, n);
    // F5 gives 282 + 4 = 286; F0 and F16 parse as numbers but fail the range and fall through to
    // None.
    if (int n = NumberAfter(name, "F"); n >= 1 && n <= 15) return Offset(KeyCode::F1, n - 1);
    return KeyCode::None;
}

KeyCode MouseButtonKey(int button)
{
    return button >= 0 && button <= 2 ? Offset(KeyCode::Mouse0, button) : KeyCode::None;
}

} // namespace patrol
