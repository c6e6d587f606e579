// Arguments and standard streams are bytes already on POSIX systems.
#include "platform/console.h"

namespace platform {

std::vector<std::string> utf8_arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

void prepare_standard_streams() {}

}  // namespace platform
