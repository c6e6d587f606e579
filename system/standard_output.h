#pragma once
#include <string>

namespace platform {

// Flushes standard output and tells whether everything written to it got
// there: empty when it did, else the system's reason. A full disk or a
// closed descriptor is a failure, never a silent success.
std::string flush_standard_output();

}  // namespace platform
