// Writing files so that a user never finds a half-written one.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/file_contents.h"
#include "tests/scratch_folder.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;
using platform::write_file_safely;

namespace {

const std::vector<unsigned char> content{'n', 'e', 'w', '\n', 0, 255};

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string as_text(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }

using SafeFileWrite = ScratchFolder;

}  // namespace

TEST_F(SafeFileWrite, ReplacesAFileWholeAndKeepsItsPermissions) {
    const fs::path target = dir / "picture.png";
    write(target, "old contents, longer than the new ones");
    ::chmod(target.c_str(), 0640);
    EXPECT_EQ(write_file_safely(target.string(), content), "");
    EXPECT_EQ(read_back(target), as_text(content));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(names(), std::vector<std::string>{"picture.png"});
}

TEST_F(SafeFileWrite, NewFileTakesTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    const fs::path target = dir / "new.png";
    EXPECT_EQ(write_file_safely(target.string(), content), "");
    ::umask(mask);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));
}

TEST_F(SafeFileWrite, ALinkStaysALinkAndItsFileIsReplaced) {
    write(dir / "skutocny.png", "old");
    fs::create_symlink("skutocny.png", dir / "odkaz.png");
    EXPECT_EQ(write_file_safely((dir / "odkaz.png").string(), content), "");
    EXPECT_TRUE(fs::is_symlink(dir / "odkaz.png"));
    EXPECT_EQ(read_back(dir / "skutocny.png"), as_text(content));
}

TEST_F(SafeFileWrite, DevicesAndPipesAreWrittenNotReplaced) {
    EXPECT_EQ(write_file_safely("/dev/null", content), "");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path pipe = dir / "rura";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread numerator([&] { received = read_back(pipe); });
    // Whatever happens, the reader is let go: a writer that never came would
    // leave it waiting in open() for ever.
    const auto release = [&] {
        if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    };
    EXPECT_EQ(write_file_safely(pipe.string(), content), "");
    release();
    numerator.join();
    EXPECT_EQ(received, as_text(content));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

// What has no extension to tell a format by: devices, pipes, directories.
TEST_F(SafeFileWrite, NamesOfExistingNonFilesAreTold) {
    write(dir / "file.png", "old");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_TRUE(platform::names_existing_non_file("/dev/null"));
    EXPECT_TRUE(platform::names_existing_non_file((dir / "pipe").string()));
    EXPECT_TRUE(platform::names_existing_non_file(dir.string()));
    EXPECT_FALSE(platform::names_existing_non_file((dir / "file.png").string()));
    EXPECT_FALSE(platform::names_existing_non_file((dir / "missing.png").string()));
    EXPECT_FALSE(platform::names_existing_non_file(""));
}

TEST_F(SafeFileWrite, FailuresNameTheSystemsReasonAndLeaveNothing) {
    EXPECT_EQ(write_file_safely("/dev/full", content), "No space left on device");
    EXPECT_EQ(write_file_safely(dir.string(), content), "Is a directory");
    EXPECT_EQ(write_file_safely((dir / "missing" / "picture.png").string(), content), "No such file or directory");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(names().empty());
}

// A write that stops half way (here at a file size limit, as a full disk
// would) leaves the old file as it was and no temporary file.
TEST_F(SafeFileWrite, AWriteCutShortLeavesTheOldFileAndNoTemporary) {
    const fs::path target = dir / "picture.png";
    write(target, "the picture saved yesterday");
    const std::vector<unsigned char> larger(64 * 1024, 'x');
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string reason = write_file_safely(target.string(), larger);
        ::_exit(reason == "File too large" ? 0 : 1);
    }
    int state = 0;
    ASSERT_EQ(::waitpid(pid, &state, 0), pid);
    EXPECT_TRUE(WIFEXITED(state) && WEXITSTATUS(state) == 0) << "the write did not fail with 'File too large'";
    EXPECT_EQ(read_back(target), "the picture saved yesterday");
    EXPECT_EQ(names(), std::vector<std::string>{"picture.png"});
}

// The named temporary file, made where a file system refuses unnamed ones,
// keeps the same promises.
TEST_F(SafeFileWrite, NamedTemporaryFilesKeepTheSamePromises) {
    const auto write_named = [](const fs::path& target) {
        platform::SafeFile file;
        platform::WriteError e = file.open(target.string(), platform::SafeFile::Temporary::named);
        if (e.empty()) e = file.write(content);
        if (e.empty()) e = file.commit();
        return e;
    };
    const fs::path old = dir / "picture.png", fresh = dir / "new.png";
    write(old, "old contents");
    ::chmod(old.c_str(), 0640);
    const mode_t mask = ::umask(022);
    EXPECT_EQ(write_named(old), "");
    EXPECT_EQ(write_named(fresh), "");
    ::umask(mask);
    EXPECT_EQ(read_back(old), as_text(content));
    EXPECT_EQ(fs::status(old).permissions(), fs::perms(0640));
    EXPECT_EQ(read_back(fresh), as_text(content));
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0644));
    EXPECT_EQ(names(), (std::vector<std::string>{"new.png", "picture.png"}));
}

// Bytes written a piece at a time and never committed (the program failed
// half way) leave the old file, or no file, and nothing else.
TEST_F(SafeFileWrite, AWriterEndedWithoutCommitLeavesOnlyWhatWasThere) {
    using Temporary = platform::SafeFile::Temporary;
    write(dir / "picture.png", "the picture saved yesterday");
    for (const Temporary temporary : {Temporary::unnamed_where_possible, Temporary::named})
        for (const char* name : {"picture.png", "new.png"}) {
            SCOPED_TRACE(name);
            platform::SafeFile file;
            ASSERT_EQ(file.open((dir / name).string(), temporary), "");
            ASSERT_EQ(file.write(content), "");
            ASSERT_EQ(file.write(content), "");
        }
    EXPECT_EQ(read_back(dir / "picture.png"), "the picture saved yesterday");
    EXPECT_EQ(names(), std::vector<std::string>{"picture.png"});
}

// A program killed while it writes leaves nothing behind, not even a hidden
// temporary file: it has no name until it is whole.
TEST_F(SafeFileWrite, AProgramKilledWhileWritingLeavesNothingBehind) {
    if (const int probe = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); probe >= 0) ::close(probe);
    else GTEST_SKIP() << "this file system makes no unnamed files (O_TMPFILE)";
    write(dir / "picture.png", "the picture saved yesterday");
    for (const char* name : {"picture.png", "new.png"}) {
        SCOPED_TRACE(name);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::SafeFile file;
            const bool written = file.open((dir / name).string()).empty() && file.write(content).empty();
            if (::write(ready[1], written ? "w" : "f", 1) != 1) ::_exit(1);
            for (;;) ::pause();  // killed here, half way through the picture
        }
        ::close(ready[1]);
        char state = 0;
        const bool told = ::read(ready[0], &state, 1) == 1;
        ::close(ready[0]);
        ::kill(pid, SIGKILL);
        ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
        ASSERT_TRUE(told && state == 'w') << "the writer did not get half way";
    }
    EXPECT_EQ(read_back(dir / "picture.png"), "the picture saved yesterday");
    EXPECT_EQ(names(), std::vector<std::string>{"picture.png"});
}

// The longest path a program may give (4095 bytes), ending in the longest
// name (255 bytes): its temporary file, named or not, fits the same limits.
TEST_F(SafeFileWrite, TheLongestPathAndNameCanBeWritten) {
    const std::size_t longest_path = PATH_MAX - 1, longest_name = NAME_MAX;
    fs::path folder = dir;
    // Folders of 200 bytes, then one of whatever is left but the name.
    std::size_t left = longest_path - folder.string().size() - 1 - longest_name;
    while (left > 201 + 2) {
        folder /= std::string(200, 'f');
        left -= 201;
    }
    folder /= std::string(left - 1, 'g');
    fs::create_directories(folder);
    const fs::path target = folder / std::string(longest_name, 'n');
    ASSERT_EQ(target.string().size(), longest_path);

    using Temporary = platform::SafeFile::Temporary;
    for (const Temporary temporary : {Temporary::unnamed_where_possible, Temporary::named}) {
        for (int round = 0; round < 2; ++round) {  // a new file, then replacing it
            platform::SafeFile file;
            EXPECT_EQ(file.open(target.string(), temporary), "");
            EXPECT_EQ(file.write(content), "");
            EXPECT_EQ(file.commit(), "");
        }
        EXPECT_EQ(read_back(target), as_text(content));
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{target.filename().string()});
    }
}

namespace {

// What write_file_safely says to a process of the given user (its own
// group, no others); -1: the test's own user.
std::string write_as(int user, const fs::path& target) {
    int result[2];
    if (::pipe(result) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(result[0]);
        if (user >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(uid_t(user)) != 0))
            ::_exit(1);
        const std::string reason = write_file_safely(target.string(), content);
        ::_exit(::write(result[1], reason.data(), reason.size()) == ssize_t(reason.size()) ? 0 : 1);
    }
    ::close(result[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t n; (n = ::read(result[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, std::size_t(n));
    ::close(result[0]);
    int state = 0;
    ::waitpid(pid, &state, 0);
    return WIFEXITED(state) && WEXITSTATUS(state) == 0 ? reason : "the writer failed";
}

}  // namespace

// A file the user may not write is left as it is, with the system's reason,
// though the folder would let it be replaced: as cp refuses it. The writing
// user is "nobody" when the tests run as root, which may write anything.
TEST_F(SafeFileWrite, TargetsTheUserMayNotWriteAreRefusedAsCpWould) {
    const bool root = ::geteuid() == 0;
    constexpr int nobody = 65534;
    const int user = root ? nobody : -1;
    ::chmod(dir.c_str(), 0777);
    const struct {
        const char* test_case;
        mode_t mode;
        bool users_own;  // else root's (only when the tests run as root)
        int writer;
        bool replaced;
    } cases[] = {
        {"own, writable", 0644, true, user, true},
        {"own, read-only", 0444, true, user, false},
        {"root's, not writable by others", 0644, false, user, false},
        {"root's, writable by all", 0666, false, user, true},
        {"root's, read-only, written by root", 0444, false, -1, true},
    };
    for (const auto& c : cases) {
        if (!c.users_own && !root) continue;  // only root can make a file another user owns
        SCOPED_TRACE(c.test_case);
        const fs::path target = dir / "picture.png";
        fs::remove(target);
        write(target, "old");
        if (c.users_own && root) {
            ASSERT_EQ(::chown(target.c_str(), nobody, nobody), 0);
        }
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        const std::string reason = write_as(c.writer, target);
        if (c.replaced) {
            EXPECT_EQ(reason, "");
            EXPECT_EQ(read_back(target), as_text(content));
        } else {
            EXPECT_EQ(reason, "Permission denied");
            EXPECT_EQ(read_back(target), "old");
        }
        EXPECT_EQ(fs::status(target).permissions(), fs::perms(c.mode));
        EXPECT_EQ(names(), std::vector<std::string>{"picture.png"});
    }
}
