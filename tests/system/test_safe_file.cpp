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
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/file_contents.h"
#include "tests/scratch_folder.h"
#include "system/quote.h"
#include "system/safe_file.h"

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
    EXPECT_EQ(write_file_safely((dir / "missing" / "picture.png").string(), content),
              "the folder " + platform::quoted((dir / "missing").string()) + ": No such file or directory");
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

// Where the temporary file must have a name (no /proc, no O_TMPFILE), a
// program ended by a signal that ends it by default (Ctrl+C, a kill, a
// closed terminal, Ctrl+Backslash) removes the file first, then ends as killed by
// that signal, so that its parent sees the usual status.
TEST_F(SafeFileWrite, AProgramEndedBySignalRemovesItsNamedTemporary) {
    write(dir / "picture.png", "the picture saved yesterday");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        for (const char* name : {"picture.png", "new.png"}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", " + name);
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t pid = ::fork();
            if (pid == 0) {
                const rlimit no_core{0, 0};
                ::setrlimit(RLIMIT_CORE, &no_core);  // SIGQUIT's default dumps one
                ::signal(signal, SIG_DFL);
                platform::SafeFile file;
                const bool written = file.open((dir / name).string(), platform::SafeFile::Temporary::named).empty() &&
                                     file.write(content).empty();
                if (::write(ready[1], written ? "w" : "f", 1) != 1) ::_exit(1);
                for (;;) ::pause();  // the signal comes here, half way through the picture
            }
            ::close(ready[1]);
            char state = 0;
            const bool told = ::read(ready[0], &state, 1) == 1;
            ::close(ready[0]);
            const bool temporary_there = names().size() == 2;
            ::kill(pid, signal);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(told && state == 'w') << "the writer did not get half way";
            EXPECT_TRUE(temporary_there) << "no named temporary file while writing";
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
            EXPECT_EQ(names(), std::vector<std::string>{"picture.png"});
        }
    EXPECT_EQ(read_back(dir / "picture.png"), "the picture saved yesterday");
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

// What job returns in a process of the given user (its own group, no
// others); -1: the test's own user, in a process of its own all the same.
std::string as_user(int user, const std::function<std::string()>& job) {
    int result[2];
    if (::pipe(result) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(result[0]);
        if (user >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(uid_t(user)) != 0))
            ::_exit(1);
        const std::string reason = job();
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

// What write_file_safely says to a process of the given user.
std::string write_as(int user, const fs::path& target) {
    return as_user(user, [&] { return write_file_safely(target.string(), content); });
}

// The step at which a writer stops: "" when the file is written, else
// "open: REASON" (before any byte, where every refusal belongs), "write: …"
// or "commit: …".
std::string steps_of_writing(const fs::path& target) {
    platform::SafeFile file;
    if (const platform::WriteError e = file.open(target.string()); !e.empty()) return "open: " + e;
    if (const platform::WriteError e = file.write(content); !e.empty()) return "write: " + e;
    if (const platform::WriteError e = file.commit(); !e.empty()) return "commit: " + e;
    return {};
}

}  // namespace

// The edges a target's path reaches: links (followed to the file they lead
// to, which is made if missing, as cp does), hard links, folders the user
// may not write in and sticky folders (/tmp). Whatever the final rename would
// refuse is refused when the file is opened, before any byte is made. The
// other user is "nobody" when the tests run as root; without root the cases
// that need a file of another user are left out.
TEST_F(SafeFileWrite, EveryEdgeOfTheTargetIsDecidedWhenItIsOpened) {
    const bool root = ::geteuid() == 0;
    constexpr int nobody = 65534;
    enum Writer { self, other };  // other: nobody under root, else the test's own user
    const auto give = [](const fs::path& p, int user) { ASSERT_EQ(::lchown(p.c_str(), uid_t(user), gid_t(user)), 0); };
    const auto link = [](const char* text, const fs::path& p) { fs::create_symlink(text, p); };
    const auto folder = [](const fs::path& p, mode_t mode) {
        fs::create_directory(p);
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    };
    const auto file = [](const fs::path& p, mode_t mode) {
        write(p, "old");
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    };
    const auto owner = [](const fs::path& p) {
        struct stat st{};
        return ::lstat(p.c_str(), &st) == 0 ? int(st.st_uid) : -1;
    };
    const std::string written = as_text(content);
    using Folder = const fs::path&;
    const struct {
        const char* test_case;
        bool needs_root;
        std::function<void(Folder)> prepare;
        const char* target;
        Writer writer;
        std::string outcome;  // "@" stands for the case's folder
        std::function<void(Folder)> check;
    } cases[] = {
        {"a dangling link: its target is made, the link stays", false,
         [&](Folder d) {
             folder(d / "elsewhere", 0777);
             link("elsewhere/new.png", d / "d.png");
         },
         "d.png", other, "",
         [&](Folder d) {
             std::error_code not_a_link;
             EXPECT_EQ(fs::read_symlink(d / "d.png", not_a_link), "elsewhere/new.png");
             EXPECT_EQ(read_back(d / "elsewhere" / "new.png"), written);
         }},
        {"a chain of relative links, each from its own folder", false,
         [&](Folder d) {
             folder(d / "b", 0777);
             link("b/c.png", d / "a.png");
             link("../real.png", d / "b" / "c.png");
             file(d / "real.png", 0644);
         },
         "a.png", self, "",
         [&](Folder d) {
             EXPECT_TRUE(fs::is_symlink(d / "a.png") && fs::is_symlink(d / "b" / "c.png"));
             EXPECT_EQ(read_back(d / "real.png"), written);
         }},
        {"a chain that ends dangling", false,
         [&](Folder d) {
             folder(d / "b", 0777);
             link("b/c.png", d / "a.png");
             link("../fresh.png", d / "b" / "c.png");
         },
         "a.png", self, "", [&](Folder d) { EXPECT_EQ(read_back(d / "fresh.png"), written); }},
        {"a link loop", false,
         [&](Folder d) {
             link("l2.png", d / "l1.png");
             link("l1.png", d / "l2.png");
         },
         "l1.png", self, "open: Too many levels of symbolic links",
         [&](Folder d) { EXPECT_TRUE(fs::is_symlink(d / "l1.png") && fs::is_symlink(d / "l2.png")); }},
        {"a link into a missing folder", false, [&](Folder d) { link("elsewhere/missing.png", d / "d.png"); }, "d.png",
         self, "open: the link's target '@/elsewhere/missing.png': the folder '@/elsewhere': No such file or directory",
         [&](Folder d) { EXPECT_TRUE(fs::is_symlink(d / "d.png")); }},
        {"a file with a second hard link is parted from it", false,
         [&](Folder d) {
             file(d / "picture.png", 0644);
             fs::create_hard_link(d / "picture.png", d / "other.png");
         },
         "picture.png", self, "",
         [&](Folder d) {
             EXPECT_EQ(read_back(d / "picture.png"), written);
             EXPECT_EQ(read_back(d / "other.png"), "old");
             EXPECT_EQ(fs::hard_link_count(d / "other.png"), 1u);
         }},
        {"a new file in a folder the user may not write in", false, [&](Folder d) { folder(d / "ro", 0555); },
         "ro/new.png", other, "open: the folder '@/ro' is not writable: Permission denied",
         [&](Folder d) { EXPECT_TRUE(fs::is_empty(d / "ro")); }},
        {"a writable file in a folder the user may not write in", false,
         [&](Folder d) {
             folder(d / "ro", 0777);
             file(d / "ro" / "picture.png", 0666);
             ASSERT_EQ(::chmod((d / "ro").c_str(), 0555), 0);
         },
         "ro/picture.png", other, "open: the folder '@/ro' is not writable: Permission denied",
         [&](Folder d) { EXPECT_EQ(read_back(d / "ro" / "picture.png"), "old"); }},
        {"another user's file that all may write becomes the writer's", true,
         [&](Folder d) { file(d / "picture.png", 0666); }, "picture.png", other, "",
         [&](Folder d) {
             EXPECT_EQ(read_back(d / "picture.png"), written);
             EXPECT_EQ(owner(d / "picture.png"), nobody);
             EXPECT_EQ(fs::status(d / "picture.png").permissions(), fs::perms(0666));
         }},
        {"another user's file that all may write, in a sticky folder", true,
         [&](Folder d) {
             folder(d / "tmp", 01777);
             file(d / "tmp" / "picture.png", 0666);
         },
         "tmp/picture.png", other,
         "open: in the sticky folder '@/tmp' only the file's owner may replace it: Operation not permitted",
         [&](Folder d) { EXPECT_EQ(read_back(d / "tmp" / "picture.png"), "old"); }},
        {"the writer's own file in a sticky folder", true,
         [&](Folder d) {
             folder(d / "tmp", 01777);
             file(d / "tmp" / "picture.png", 0644);
             give(d / "tmp" / "picture.png", nobody);
         },
         "tmp/picture.png", other, "", [&](Folder d) { EXPECT_EQ(read_back(d / "tmp" / "picture.png"), written); }},
        {"another user's file in a sticky folder of the writer's", true,
         [&](Folder d) {
             folder(d / "tmp", 01777);
             give(d / "tmp", nobody);
             file(d / "tmp" / "picture.png", 0666);
         },
         "tmp/picture.png", other, "", [&](Folder d) { EXPECT_EQ(read_back(d / "tmp" / "picture.png"), written); }},
        {"root replaces another user's file in a sticky folder", true,
         [&](Folder d) {
             folder(d / "tmp", 01777);
             file(d / "tmp" / "picture.png", 0644);
             give(d / "tmp" / "picture.png", nobody);
         },
         "tmp/picture.png", self, "",
         [&](Folder d) {
             EXPECT_EQ(read_back(d / "tmp" / "picture.png"), written);
             EXPECT_EQ(owner(d / "tmp" / "picture.png"), nobody);  // root gives it back
         }},
        {"a new file in a sticky folder", true, [&](Folder d) { folder(d / "tmp", 01777); }, "tmp/new.png", other, "",
         [&](Folder d) { EXPECT_EQ(owner(d / "tmp" / "new.png"), nobody); }},
        {"another user's link in a sticky folder is not followed", true,
         [&](Folder d) {
             folder(d / "tmp", 01777);
             file(d / "tmp" / "real.png", 0666);
             link("real.png", d / "tmp" / "d.png");
             give(d / "tmp" / "d.png", nobody);
         },
         "tmp/d.png", self, "open: the link '@/tmp/d.png' is another user's in a sticky folder, so it is not followed",
         [&](Folder d) { EXPECT_EQ(read_back(d / "tmp" / "real.png"), "old"); }},
    };
    int number = 0;
    for (const auto& c : cases) {
        const fs::path d = dir / ("case" + std::to_string(++number));
        if (c.needs_root && !root) continue;  // only root can make a file another user owns
        SCOPED_TRACE(c.test_case);
        fs::create_directory(d);
        ASSERT_EQ(::chmod(d.c_str(), 0777), 0);
        c.prepare(d);
        if (testing::Test::HasFatalFailure()) return;
        const fs::path target = d / c.target;
        const std::string outcome = c.writer == other && root
                                        ? as_user(nobody, [&] { return steps_of_writing(target); })
                                        : steps_of_writing(target);
        std::string expected = c.outcome;
        for (std::size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, d.string());
        EXPECT_EQ(outcome, expected);
        c.check(d);
        // Nothing else is left in the folder: no temporary file.
        for (const auto& e : fs::recursive_directory_iterator(d)) {
            const std::string name = e.path().filename().string();
            EXPECT_NE(name.front(), '.') << name;
            if (e.symlink_status().type() == fs::file_type::directory)
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        }
    }
}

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
