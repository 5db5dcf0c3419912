// SPDX-License-Identifier: MIT
// How a message quotes a name or a value: every control character written out, every other
// byte kept.

#include "state/message_text.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct Visible {
    const char* text;
    const char* shown;
};

class VisibleControls : public ::testing::TestWithParam<Visible> {};

TEST_P(VisibleControls, AreWrittenOut) {
    EXPECT_EQ(withVisibleControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleControls,
    ::testing::Values(Visible{"castle.st0", "castle.st0"},
                      Visible{"<h1>a</h1> <i>b & c", "<h1>a</h1> <i>b & c"},  // markup is text
                      Visible{"a\nb\rc\td", "a\\nb\\rc\\td"},
                      Visible{"\x1b[31mred\x1b]0;title\a", "\\x1b[31mred\\x1b]0;title\\a"},
                      Visible{"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
                      Visible{"back\\slash", "back\\slash"},
                      // U+009B and U+0085: C1 controls; U+00A0 and U+00E9 are letters
                      Visible{"\xc2\x9b"
                              "1m \xc2\x85 \xc2\xa0 \xc3\xa9",
                              "\\u009b1m \\u0085 \xc2\xa0 \xc3\xa9"},
                      // bytes that are not UTF-8 stay, also a lone 0xC2 at the end
                      Visible{"caf\xe9 \x9b \xc2", "caf\xe9 \x9b \xc2"}));

TEST(VisibleControls, KeepANulInTheText) {
    EXPECT_EQ(withVisibleControls(std::string_view("a\0b", 3)), "a\\x00b");
}

TEST(ShortenedForMessage, WritesOutControlsAfterCutting) {
    EXPECT_EQ(shortenedForMessage("1\n2"), "1\\n2");
    // 40 characters are kept as they were before the escapes made them longer.
    std::string kept;
    for (int i = 0; i < 39; ++i) kept += "\\t";
    EXPECT_EQ(shortenedForMessage(std::string(45, '\t')), kept + "…");
}

}  // namespace
}  // namespace morvane
