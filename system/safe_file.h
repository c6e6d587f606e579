#pragma once
#include <memory>
#include <span>
#include <string>

namespace platform {

// The reason a write failed, in the system's words ("No space left on
// device"); empty when it succeeded.
using WriteError = std::string;

// A file written so that a user never finds it half-written, its bytes
// coming a piece at a time (a large picture need never be whole in memory):
// open, write as often as needed, commit.
// - A regular file (or a new one) is written to a temporary file beside the
//   target, synced and put in the target's place; until then the target stays
//   as it was, byte for byte. The temporary file has no name where the file
//   system allows (O_TMPFILE), so even a killed program leaves nothing
//   behind; elsewhere it is a hidden file named after the target, within the
//   system's limits on name lengths. A writer ended without commit (an error,
//   an exception) removes what it wrote. So does a program ended by SIGINT,
//   SIGTERM, SIGHUP or SIGQUIT: a handler, set for each of them still at its
//   default when the first named temporary file is made, removes every named
//   one, then restores the default and raises the signal again, so the
//   program ends as it would have (an ignored or handled signal is left as
//   it is). Without /proc the unnamed file cannot be named, so it is named.
// - open() refuses whatever the final rename would refuse, before any byte
//   is made: an existing file the user may not write ("Permission denied"),
//   as cp would refuse it; a folder the user may not write in; in a sticky
//   folder, another user's file (unless the folder is the user's, or the
//   process has CAP_FOWNER, as the kernel decides). The messages name the
//   folder or the rule.
// - The replacement is a new file: it keeps the old one's permissions and,
//   where allowed (root), its owner, else it is the writer's; the old file's
//   other hard links keep the old bytes.
// - A character device or a named pipe (/dev/null, a pipe) is written
//   directly and stays what it is.
// - A directory or any other kind of file is refused.
// A symbolic link stays a link: the file at the end of its chain (each
// relative link read from its own folder) is written, and made if missing,
// as cp does. A loop or a link into a missing folder is refused; so is a link
// another user put in a sticky folder that all may write (as the kernel's
// protected_symlinks rule).
// (On Windows, so far, the pieces are gathered in memory and written whole
// through write_file_safely.)
class SafeFile {
public:
    // How the temporary file is made: without a name where the file system
    // allows, or always named (as where it does not allow; for tests).
    enum class Temporary { unnamed_where_possible, named };

    SafeFile();
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Checks the target and makes the temporary file.
    WriteError open(const std::string& path, Temporary temporary = Temporary::unnamed_where_possible);
    // All of bytes, after what was written before.
    WriteError write(std::span<const unsigned char> bytes);
    // The bytes written, synced, in the target's place.
    WriteError commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A whole file from bytes complete in memory, as SafeFile writes it.
WriteError write_file_safely(const std::string& path, std::span<const unsigned char> bytes);

// Whether path names something that exists and is not a regular file (a
// device such as /dev/null or NUL, a pipe, a directory): a name that has no
// extension to tell a format by.
bool names_existing_non_file(const std::string& path);

// Writes all bytes to an open descriptor, going on after short writes and
// interruptions.
WriteError write_all(int fd, std::span<const unsigned char> bytes);

}  // namespace platform
