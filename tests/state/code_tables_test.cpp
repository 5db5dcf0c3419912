#include <gtest/gtest.h>

#include "state/code_tables.hpp"

using namespace morvane;

TEST(CodeTables, HeldItemsBothWays) {
    EXPECT_EQ(HeldItemCodes.textFor(6), "Hookshot");
    EXPECT_FALSE(HeldItemCodes.textFor(14));
    EXPECT_EQ(HeldItemCodes.codeFor("Boomerang"), 13);
    EXPECT_FALSE(HeldItemCodes.codeFor("Hook"));
}
