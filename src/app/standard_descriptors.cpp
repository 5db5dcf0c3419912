// SPDX-License-Identifier: MIT
#include "app/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace morvane {

void openClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is taken, and every number below this one is open by now.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

}  // namespace morvane
