/*
 * Pushes buffered standard output out and turns any failure into text.
 */
#include "system/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

std::string flush_standard_output() {
    errno = 0;
    // A write that failed earlier shows only in ferror; errno may then be 0, so EIO stands in.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return std::strerror(errno ? errno : EIO);
    return {};
}

}  // namespace platform
