// SPDX-License-Identifier: MIT
// The values as `morvane --print` writes them: the JSON stays valid whatever a text holds.

#include "state/printed_values.hpp"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(PrintedValues, JsonEscapesWhatWouldBreakAString) {
    const std::vector<PrintedValue> values = {
        {"Plain", "Power Bracelet"},
        {"Quote \"and\" backslash \\", "tab\there, line\nend, bell\a"},
        {"Not ASCII", "Caf\xc3\xa9"},
    };
    EXPECT_EQ(asJson(values),
              "{\n"
              "  \"Plain\": \"Power Bracelet\",\n"
              "  \"Quote \\\"and\\\" backslash \\\\\": \"tab\\u0009here, line\\u000aend, "
              "bell\\u0007\",\n"
              "  \"Not ASCII\": \"Caf\xc3\xa9\"\n"
              "}\n");
}

TEST(PrintedValues, NothingToPrintIsAnEmptyObject) {
    EXPECT_EQ(asJson({}), "{\n}\n");
    EXPECT_EQ(asLines({}), "");
}

}  // namespace
}  // namespace morvane
