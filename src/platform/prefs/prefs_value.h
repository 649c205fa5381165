#pragma once
// The value types a preference can hold, and the sorted table of them that the
// store keeps in memory and writes to its file.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace patrol {

// In the same order as the alternatives of PrefValue.
enum class PrefType { Int, Float, String };

using PrefValue = std::variant<int, float, std::string>;

// Key order is the order of the driver's dump and of the saved file.
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

inline PrefType TypeOf(const PrefValue& value)
{
    return static_cast<PrefType>(value.index());
}

} // namespace patrol
