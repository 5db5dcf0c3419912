// SPDX-License-Identifier: MIT
#include "app/standard_output.hpp"

#include <cerrno>
#include <cstring>

namespace morvane {

int writeOutput(std::string_view text, std::FILE* out, std::FILE* err) {
    // The output is buffered: a failed write often shows only at the flush.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (written && std::fflush(out) == 0) return 0;
    std::fprintf(err, "morvane: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace morvane
