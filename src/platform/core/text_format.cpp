#include "platform/core/text_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace patrol {
namespace {

// A non-negative decimal d0.d1d2... × 10^exponent, with its sign kept apart.
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;
};

// Whole numbers below this are written with all their digits, as ints are;
// larger ones within float range are written as the floats they came from.
constexpr double kLargestExactWhole = 1e15;

// Reads the output of std::to_chars in scientific form, e.g. "-1.25e+02".
Decimal ParseScientific(std::string_view text)
{
    Decimal d;
    d.digits.clear();
    std::size_t i = 0;
    if (text[i] == '-') d.negative = true, ++i;
    for (; text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    ++i;
    const bool negativeExponent = text[i] == '-';
    std::from_chars(text.data() + i + 1, text.data() + text.size(), d.exponent);
    if (negativeExponent) d.exponent = -d.exponent;
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The fewest significant digits, at most seven, that read back as v; seven when none do.
Decimal ShortestDigits(float v)
{
    char buffer[32];
    for (int precision = 1;; ++precision) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, precision - 1)
                .ptr;
        float back = 0;
        std::from_chars(buffer, end, back);
        if (back == v || precision == 7) return ParseScientific({buffer, std::size_t(end - buffer)});
    }
}

// All the digits of a whole number; the largest double has 309.
Decimal WholeDigits(double v)
{
    char buffer[320];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed, 0).ptr;
    Decimal d;
    d.negative = v < 0;
    d.digits.assign(buffer, end);
    d.exponent = int(d.digits.size()) - 1;
    return d;
}

bool IsExactWhole(double v)
{
    return std::fabs(v) < kLargestExactWhole && v == std::trunc(v);
}

// Floats are read with the digits they were written with; doubles too large for
// a float can only be whole numbers.
bool IsFloatRange(double v)
{
    return std::fabs(v) <= std::numeric_limits<float>::max();
}

Decimal DigitsOf(double v)
{
    return IsExactWhole(v) || !IsFloatRange(v) ? WholeDigits(v) : ShortestDigits(float(v));
}

// The digits of round(|d| × 10^decimals), halves rounding up in magnitude.
std::string RoundToDecimals(const Decimal& d, int decimals)
{
    // How many of d's digits weigh at least 10^-decimals.
    const int kept = d.exponent + decimals + 1;
    if (kept < 0) return "0";
    if (kept == 0) return d.digits[0] >= '5' ? "1" : "0";
    const int available = int(d.digits.size());
    std::string result = d.digits.substr(0, std::size_t(std::min(kept, available)));
    if (kept > available) result.append(std::size_t(kept - available), '0');
    if (kept < available && d.digits[std::size_t(kept)] >= '5') {
        int i = int(result.size()) - 1;
        for (; i >= 0 && result[std::size_t(i)] == '9'; --i) result[std::size_t(i)] = '0';
        if (i < 0)
            result.insert(result.begin(), '1');
        else
            ++result[std::size_t(i)];
    }
    return result;
}

std::string NonFiniteText(double v)
{
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

std::string PlainText(double v)
{
    if (!std::isfinite(v)) return NonFiniteText(v);
    if (!IsExactWhole(v) && IsFloatRange(v)) return FloatToText(float(v));
    if (v == 0) return "0";
    const Decimal d = WholeDigits(v);
    return (d.negative ? "-" : "") + d.digits;
}

// A custom numeric pattern such as "0", "00", "0.00" or "#.#"; nullopt if the
// pattern holds anything else.
std::optional<std::string> PatternText(double v, std::string_view pattern)
{
    const std::size_t dot = pattern.find('.');
    const std::string_view whole = pattern.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    const auto isPlaceholders = [](std::string_view s) {
        return s.find_first_not_of("0#") == std::string_view::npos;
    };
    if (!isPlaceholders(whole) || !isPlaceholders(fraction) || whole.size() + fraction.size() == 0)
        return std::nullopt;
    if (!std::isfinite(v)) return NonFiniteText(v);

    // A '0' forces every digit position to its right in the whole part, and to its left in the fraction.
    const std::size_t firstZero = whole.find('0');
    const std::size_t minWhole = firstZero == std::string_view::npos ? 0 : whole.size() - firstZero;
    const std::size_t lastZero = fraction.rfind('0');
    const std::size_t minFraction = lastZero == std::string_view::npos ? 0 : lastZero + 1;
    const std::size_t decimals = fraction.size();

    const Decimal d = DigitsOf(v);
    std::string digits = RoundToDecimals(d, int(decimals));
    if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;

    std::string wholeDigits = digits.substr(0, digits.size() - decimals);
    std::string fractionDigits = digits.substr(digits.size() - decimals);
    wholeDigits.erase(0, wholeDigits.find_first_not_of('0'));
    if (wholeDigits.size() < minWhole) wholeDigits.insert(0, minWhole - wholeDigits.size(), '0');
    while (fractionDigits.size() > minFraction && fractionDigits.back() == '0') fractionDigits.pop_back();

    std::string text = d.negative && !isZero ? "-" : "";
    text += wholeDigits;
    if (!fractionDigits.empty()) text += "." + fractionDigits;
    return text;
}

// The text for the inside of one placeholder, e.g. "1:00"; nullopt when it does not parse.
std::optional<std::string> PlaceholderText(std::string_view placeholder, std::initializer_list<double> args)
{
    std::size_t index = 0;
    const auto [end, error] =
        std::from_chars(placeholder.data(), placeholder.data() + placeholder.size(), index);
    if (error != std::errc{} || index >= args.size()) return std::nullopt;
    const std::string_view rest = placeholder.substr(std::size_t(end - placeholder.data()));
    const double value = args.begin()[index];
    if (rest.empty()) return PlainText(value);
    if (rest[0] != ':') return std::nullopt;
    if (rest.size() == 1) return PlainText(value);
    return PatternText(value, rest.substr(1));
}

} // namespace

std::string FloatToText(float v)
{
    if (!std::isfinite(v)) return NonFiniteText(v);
    if (v == 0) return "0";
    const Decimal d = ShortestDigits(v);
    std::string text = d.negative ? "-" : "";
    const std::string& digits = d.digits;
    if (d.exponent < -4 || d.exponent >= 7) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        const int magnitude = std::abs(d.exponent);
        text += d.exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text += '0';
        text += std::to_string(magnitude);
    } else if (d.exponent >= 0) {
        const std::size_t wholeCount = std::size_t(d.exponent) + 1;
        text += digits.substr(0, wholeCount);
        if (digits.size() < wholeCount) text.append(wholeCount - digits.size(), '0');
        if (digits.size() > wholeCount) text += "." + digits.substr(wholeCount);
    } else {
        text += "0." + std::string(std::size_t(-d.exponent - 1), '0') + digits;
    }
    return text;
}

std::string FormatComposite(std::string_view format, std::initializer_list<double> args)
{
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '}') {
            out += '}';
            i += doubled ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (doubled) {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            out += format.substr(i);
            break;
        }
        if (const auto text = PlaceholderText(format.substr(i + 1, close - i - 1), args))
            out += *text;
        else
            out += format.substr(i, close - i + 1);
        i = close + 1;
    }
    return out;
}

} // namespace patrol
