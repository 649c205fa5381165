#pragma once
// The two rules by which the game turns numbers into text. Log lines, event
// keys and on-screen labels are compared against these exact spellings.
#include <initializer_list>
#include <string>
#include <string_view>

namespace patrol {

// The shortest text with at most seven significant digits that reads back as v:
// 1 → "1", 2.5 → "2.5", 1e-5 → "1E-05", 1e10 → "1E+10". Exponent form is used
// when the decimal exponent is below -4 or at least 7. NaN → "NaN", infinities →
// "Infinity" and "-Infinity"; negative zero is written "0".
std::string FloatToText(float v);

// Fills the indexed placeholders of format from args, which carry the game's ints
// and floats:
//   {i}              whole numbers as digits, anything else as FloatToText;
//   {i:00}, {i:0.0}  custom numeric patterns of '0' (a digit always shown) and '#'
//                    (a digit shown only if significant), with an optional '.'; values
//                    are rounded to the pattern's decimals with halves away from zero.
// {{ and }} stand for literal braces. A placeholder whose index is out of range or
// that does not parse is copied through as written.
std::string FormatComposite(std::string_view format, std::initializer_list<double> args);

} // namespace patrol
