// SPDX-License-Identifier: MIT
#pragma once
// The standard descriptors 0, 1 and 2, made sure of before anything else opens a file.

namespace morvane {

// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null. A program started with
// one of them closed (`morvane FILE 2>&-`) would otherwise give its number to the next file or
// socket it opens, and what is meant for standard output or error would go there: the X
// connection took 2, an error line went into the X stream, and the window never came.
void openClosedStandardDescriptors();

}  // namespace morvane
