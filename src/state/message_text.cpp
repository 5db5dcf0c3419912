// SPDX-License-Identifier: MIT
#include "state/message_text.hpp"

#include <cstdio>

namespace morvane {
namespace {

// A byte that starts a character: anything but a UTF-8 continuation byte (10xxxxxx).
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// The escape of a control character below 0x80 (C0 or DEL): the C names where there is one.
std::string escapeOf(unsigned char byte) {
    switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: break;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    return escape;
}

}  // namespace

std::string shortenedForMessage(std::string_view text) {
    constexpr std::size_t kKept = kQuotedValueLength - 1;  // room for the ellipsis
    std::size_t characters = 0;
    std::size_t keptBytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        if (characters == kKept) keptBytes = i;
        if (++characters > kQuotedValueLength)
            return withVisibleControls(text.substr(0, keptBytes)) + "…";
    }
    return withVisibleControls(text);
}

std::string withVisibleControls(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            visible += escapeOf(byte);
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
            // U+0080 to U+009F, the C1 controls: U+009B starts an escape sequence on its own.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(text[++i]));
            visible += escape;
        } else {
            visible += static_cast<char>(byte);
        }
    }
    return visible;
}

}  // namespace morvane
