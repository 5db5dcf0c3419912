// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes as a control's text to textToByte, with each code table and without one,
// and compares every answer with the plain reference in reference.hpp. Also checks numericValue
// against the reference's double.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "reference.hpp"
#include "state/code_tables.hpp"
#include "state/text_to_byte.hpp"

namespace {

struct TablePair {
    const morvane::CodeTable* library;
    reference::Table ours;
    const char* name;
};

const TablePair kTables[] = {
    {nullptr, reference::Table::None, "no table"},
    {&morvane::HeldItemCodes, reference::Table::Held, "HeldItemCodes"},
    {&morvane::TradeItemCodes, reference::Table::Trade, "TradeItemCodes"},
    {&morvane::TunicCodes, reference::Table::Tunic, "TunicCodes"},
};

std::string describe(std::optional<int> byte) {
    return byte ? std::to_string(*byte) : std::string("does not fit");
}

// Every byte shows as a text that converts back to the same byte, and as the text the
// reference expects.
void checkEveryByteRoundTrips() {
    for (const TablePair& table : kTables) {
        for (int byte = 0; byte < 256; ++byte) {
            const std::string shown =
                morvane::byteToText(static_cast<std::uint8_t>(byte), table.library);
            if (shown != reference::textOf(byte, table.ours)) {
                std::fprintf(stderr, "byteToText(%d) with %s gives \"%s\"\n", byte, table.name,
                             shown.c_str());
                reference::fail("byteToText differs from the reference", shown);
            }
            const auto back = morvane::textToByte(shown, table.library);
            if (!back || *back != byte) {
                std::fprintf(stderr, "byte %d with %s shows as \"%s\" and converts back to %s\n",
                             byte, table.name, shown.c_str(),
                             describe(back ? std::optional<int>(*back) : std::nullopt).c_str());
                reference::fail("a shown byte does not convert back to itself", shown);
            }
        }
    }
}

bool sameValue(double library, double ours) {
    if (library == ours) return true;  // also +0 against -0
    // An underflowing fraction may come back as 0 or as a subnormal: both round to 0.
    return std::fabs(library) < DBL_MIN && std::fabs(ours) < DBL_MIN;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    checkEveryByteRoundTrips();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const double libraryValue = morvane::numericValue(text);
    const double ourValue = reference::doubleValue(reference::scan(text));
    if (!sameValue(libraryValue, ourValue)) {
        std::fprintf(stderr, "numericValue gives %.17g, the reference %.17g\n", libraryValue,
                     ourValue);
        reference::fail("numericValue differs from the reference", text);
    }

    for (const TablePair& table : kTables) {
        const auto library = morvane::textToByte(text, table.library);
        const std::optional<int> got = library ? std::optional<int>(*library) : std::nullopt;
        const std::optional<int> expected = reference::referenceByte(text, table.ours);
        if (got != expected) {
            std::fprintf(stderr, "textToByte with %s gives %s, the reference %s\n", table.name,
                         describe(got).c_str(), describe(expected).c_str());
            reference::fail("textToByte differs from the reference", text);
        }
    }
    return 0;
}
