// SPDX-License-Identifier: MIT
#pragma once
// The standard descriptors 0, 1 and 2, made sure of before anything else opens a file.

namespace morvane {

// Opens each of the descriptors 0, 1 and 2 that is closed on /dev/null. A program started with
// one of them closed (`morvane FILE 2>&-`) would otherwise give its number to the next file or
// socket it opens: the X connection would take 2 and an error line would go into the X stream,
// or the state file would take 1 and the report of a --set would be written into it.
void openClosedStandardDescriptors();

}  // namespace morvane
