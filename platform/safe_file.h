#pragma once
#include <span>
#include <string>

namespace platform {

// The reason a write failed, in the system's words ("No space left on
// device"); empty when it succeeded.
using WriteError = std::string;

// Puts bytes, already complete in memory, at path so that a user never finds
// a half-written file:
// - a regular file (or a new one) is written beside the target, synced and
//   renamed over it; on any failure the temporary file is removed and an
//   existing target stays as it was, byte for byte;
// - a character device or a named pipe (/dev/null, a pipe) is written
//   directly and stays what it is;
// - a directory or any other kind of file is refused.
// A symbolic link is followed: the file it points to is replaced.
WriteError write_file_safely(const std::string& path, std::span<const unsigned char> bytes);

// Whether path names something that exists and is not a regular file (a
// device such as /dev/null or NUL, a pipe, a directory): a name that has no
// extension to tell a format by.
bool names_existing_non_file(const std::string& path);

// Writes all bytes to an open descriptor, going on after short writes and
// interruptions.
WriteError write_all(int fd, std::span<const unsigned char> bytes);

}  // namespace platform
