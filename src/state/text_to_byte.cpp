// SPDX-License-Identifier: MIT
#include "state/text_to_byte.hpp"

#include <charconv>
#include <cmath>

#include "state/code_tables.hpp"

namespace morvane {
namespace {

bool ignored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The leading number of `text` with the ignored characters removed, sign first.
std::string leadingNumber(std::string_view text) {
    std::string number;
    bool signAllowed = true;
    bool pointSeen = false;
    for (char c : text) {
        if (ignored(c)) continue;
        if (signAllowed && (c == '+' || c == '-')) number += c;
        else if (digit(c)) number += c;
        else if (c == '.' && !pointSeen) {
            pointSeen = true;
            number += c;
        } else break;
        signAllowed = false;
    }
    return number;
}

}  // namespace

double numericValue(std::string_view text) {
    std::string number = leadingNumber(text);
    const bool negative = !number.empty() && number.front() == '-';
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.erase(0, 1);
    if (number.find_first_of("0123456789") == std::string::npos) return 0.0;

    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: huge when an integer digit is not zero, else tiny.
        const bool huge =
            number.substr(0, number.find('.')).find_first_not_of('0') != std::string::npos;
        value = huge ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

std::optional<std::uint8_t> textToByte(std::string_view text, const CodeTable* table) {
    if (table) {
        if (const auto code = table->codeFor(text)) return code;
    }
    // nearbyint rounds half to even in the default rounding mode.
    const double rounded = std::nearbyint(numericValue(text));
    if (!(rounded >= 0.0 && rounded <= 255.0)) return std::nullopt;
    return static_cast<std::uint8_t>(rounded);
}

std::string byteToText(std::uint8_t value, const CodeTable* table) {
    if (table) {
        if (const auto text = table->textFor(value)) return std::string(*text);
    }
    return std::to_string(value);
}

}  // namespace morvane
