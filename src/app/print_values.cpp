// SPDX-License-Identifier: MIT
#include "app/print_values.hpp"

#include "app/standard_output.hpp"
#include "state/printed_values.hpp"
#include "state/state_file.hpp"

namespace morvane {

int printValues(const std::string& path, bool json, std::FILE* out, std::FILE* err) {
    LoadedState loaded;
    try {
        loaded = OpenState(path);  // the one read of the field span that File > Open makes
    } catch (const StateError& error) {
        std::fprintf(err, "morvane: %s\n", error.what());
        return 1;
    }
    const auto values = printedValues(loaded.savedFields);
    const std::string text = json ? asJson(values) : asLines(values);
    return writeOutput(text, out, err);
}

}  // namespace morvane
