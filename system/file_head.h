#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "system/opened_file.h"

namespace platform {

// The first bytes of a file, never more than a limit, so that a file of any
// size is looked into at once and nothing more of it is held.
struct FileHead {
    std::vector<unsigned char> bytes;  // at most the limit
    bool whole = false;                // the file ends within them
    std::string error;                 // the system's reason it cannot be read; empty when it was
};

// From the start of an opened file (only a regular file opens: a pipe could
// keep the reader waiting for ever).
FileHead read_file_head(OpenedFile& file, std::size_t limit);
// path in UTF-8: the file opened, its head read, the file closed.
FileHead read_file_head(const std::string& path, std::size_t limit);

}  // namespace platform
