// SPDX-License-Identifier: MIT
#pragma once
// A second, deliberately plain implementation of how a control's text becomes a byte, written
// without looking at the library's code paths, so the fuzzers can compare the two.
//
// The text is scanned by hand into sign, integer digits and fraction digits. The byte is then
// found two ways:
//   - exactly, by decimal digit comparison (no floating point at all);
//   - through a double, as the editor's working value is a double: glibc's strtod on the cleaned
//     number, then round half to even done with floor().
// The two can only differ when the text carries more significant digits than a double holds and
// lies within half a unit in the last place of a .5 boundary; the double answer is the one the
// editor gives, and referenceByte() asserts that any difference is of that kind.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "facts/state_facts.hpp"

namespace reference {

// Which code table a control's text is looked up in first; the tables are the test facts'.
using Table = facts::Table;

struct Rows {
    const std::string_view* texts;
    int count;
};

inline Rows rowsOf(Table table) {
    const auto texts = facts::textsOf(table);
    return {texts.data(), static_cast<int>(texts.size())};
}

// The code whose display text is exactly `text`, or -1.
inline int codeOf(std::string_view text, Table table) {
    const Rows rows = rowsOf(table);
    for (int code = 0; code < rows.count; ++code)
        if (text == rows.texts[code]) return code;
    return -1;
}

// The text a load shows for a byte.
inline std::string textOf(int byte, Table table) {
    const Rows rows = rowsOf(table);
    if (byte < rows.count) return std::string(rows.texts[byte]);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%d", byte);
    return buffer;
}

struct Number {
    bool negative = false;
    std::string intDigits;   // as written, leading zeros kept
    std::string fracDigits;  // as written, trailing zeros kept
};

// Reads the leading number, skipping ' ', '\t' and '\n' wherever they are.
inline Number scan(std::string_view text) {
    enum class At { Start, Integer, Fraction } at = At::Start;
    Number number;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (at == At::Start && (c == '+' || c == '-')) {
            number.negative = (c == '-');
            at = At::Integer;
        } else if (c >= '0' && c <= '9') {
            if (at == At::Fraction) number.fracDigits += c;
            else {
                number.intDigits += c;
                at = At::Integer;
            }
        } else if (c == '.' && at != At::Fraction) {
            at = At::Fraction;
        } else {
            break;
        }
    }
    return number;
}

inline std::string withoutLeadingZeros(const std::string& digits) {
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

inline std::string withoutTrailingZeros(const std::string& digits) {
    const auto last = digits.find_last_not_of('0');
    return last == std::string::npos ? std::string() : digits.substr(0, last + 1);
}

// Digits that carry information: what a double would have to hold to tell the value apart.
inline std::size_t significantDigits(const Number& number) {
    const std::string integer = withoutLeadingZeros(number.intDigits);
    const std::string fraction = withoutTrailingZeros(number.fracDigits);
    if (!integer.empty()) return integer.size() + fraction.size();
    return withoutLeadingZeros(fraction).size();
}

// Rounded half to even by decimal comparison; nothing when outside 0..255.
inline std::optional<int> exactByte(const Number& number) {
    const std::string integer = withoutLeadingZeros(number.intDigits);
    const std::string fraction = withoutTrailingZeros(number.fracDigits);
    if (integer.size() > 3) return std::nullopt;  // at least 1000 either way
    int whole = 0;
    for (const char c : integer) whole = whole * 10 + (c - '0');
    int rounded = whole;
    if (!fraction.empty()) {
        if (fraction[0] > '5') rounded = whole + 1;
        else if (fraction[0] == '5') {
            const bool exactlyHalf = fraction.size() == 1;
            if (!exactlyHalf || whole % 2 == 1) rounded = whole + 1;
        }
    }
    if (number.negative) {
        if (rounded == 0) return 0;  // -0.4 and -0.5 become 0
        return std::nullopt;
    }
    if (rounded > 255) return std::nullopt;
    return rounded;
}

// The double the editor holds for the text.
inline double doubleValue(const Number& number) {
    if (number.intDigits.empty() && number.fracDigits.empty()) return 0.0;
    std::string cleaned = number.negative ? "-" : "";
    cleaned += number.intDigits.empty() ? "0" : number.intDigits;
    cleaned += '.';
    cleaned += number.fracDigits.empty() ? "0" : number.fracDigits;
    errno = 0;
    return std::strtod(cleaned.c_str(), nullptr);  // HUGE_VAL on overflow, 0 or tiny on underflow
}

// A double rounded half to even; nothing when outside 0..255.
inline std::optional<int> roundedByte(double value) {
    if (std::isnan(value) || value <= -1.0 || value >= 256.0) return std::nullopt;
    const double below = std::floor(value);
    // Exact for value >= 0; for -1 < value < 0 any rounding keeps the answer (-1 below -0.5,
    // else 0).
    const double above = value - below;
    int rounded = static_cast<int>(below);
    if (above > 0.5 || (above == 0.5 && (rounded & 1) != 0)) rounded += 1;
    if (rounded < 0 || rounded > 255) return std::nullopt;
    return rounded;
}

[[noreturn]] inline void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "\n*** %s\n*** text (%zu bytes):", what, text.size());
    for (const unsigned char c : text) std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n*** as text: \"");
    for (const unsigned char c : text) std::fputc(c >= 0x20 && c < 0x7f ? c : '?', stderr);
    std::fprintf(stderr, "\"\n");
    std::abort();
}

// The byte a save writes for `text`, or nothing when it does not fit.
inline std::optional<int> referenceByte(std::string_view text, Table table) {
    if (const int code = codeOf(text, table); code >= 0) return code;
    const Number number = scan(text);
    const std::optional<int> viaDouble = roundedByte(doubleValue(number));
    const std::optional<int> exact = exactByte(number);
    // A double holds 15 significant decimal digits for sure; with fewer the two must agree.
    if (viaDouble != exact && significantDigits(number) <= 15)
        fail("reference: double and exact decimal rounding disagree", text);
    return viaDouble;
}

}  // namespace reference
