// Writing files so that a user never finds a half-written one, and messages
// that stay on one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/file_contents.h"
#include "platform/quote.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;
using platform::write_file_safely;

namespace {

const std::vector<unsigned char> content{'n', 'e', 'w', '\n', 0, 255};

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string as_text(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }

class SafeFileWrite : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvenit-zapis-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(SafeFileWrite, ReplacesAFileWholeAndKeepsItsPermissions) {
    const fs::path target = dir / "obraz.png";
    write(target, "old contents, longer than the new ones");
    ::chmod(target.c_str(), 0640);
    EXPECT_EQ(write_file_safely(target.string(), content), "");
    EXPECT_EQ(read_back(target), as_text(content));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(files(), std::vector<std::string>{"obraz.png"});
}

TEST_F(SafeFileWrite, NewFileTakesTheUsualPermissions) {
    const mode_t mask = ::umask(022);
    const fs::path target = dir / "novy.png";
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
    EXPECT_EQ(write_file_safely((dir / "chyba" / "obraz.png").string(), content), "No such file or directory");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(files().empty());
}

// A write that stops half way (here at a file size limit, as a full disk
// would) leaves the old file as it was and no temporary file.
TEST_F(SafeFileWrite, AWriteCutShortLeavesTheOldFileAndNoTemporary) {
    const fs::path target = dir / "obraz.png";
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
    EXPECT_EQ(files(), std::vector<std::string>{"obraz.png"});
}

TEST(Quoting, ControlCharactersCannotBreakTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"5", "'5'"},
        {"5\n", "'5\\n'"},
        {"a\tb\rc", "'a\\tb\\rc'"},
        {std::string("\x1b[2J\x7f", 5), "'\\x1b[2J\\x7f'"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"Výška", "'Výška'"},
        {"", "''"},
    };
    for (const auto& [input, output] : cases) EXPECT_EQ(platform::quoted(input), output);
}
