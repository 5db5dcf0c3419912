// SPDX-License-Identifier: MIT
#include "state/message_text.hpp"

namespace morvane {
namespace {

// A byte that starts a character: anything but a UTF-8 continuation byte (10xxxxxx).
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::string shortenedForMessage(std::string_view text) {
    constexpr std::size_t kKept = kQuotedValueLength - 1;  // room for the ellipsis
    std::size_t characters = 0;
    std::size_t keptBytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        if (characters == kKept) keptBytes = i;
        if (++characters > kQuotedValueLength) return std::string(text.substr(0, keptBytes)) + "…";
    }
    return std::string(text);
}

}  // namespace morvane
