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

#include "subor.h"
#include "quote.h"
#include "safe_file.h"

namespace fs = std::filesystem;
using platforma::write_file_safely;

namespace {

// Each test of writing gets an empty folder, calls write_file_safely and checks three things: the
// returned reason, empty on success, what the target is and holds afterwards, and what else lies
// in the folder. Permissions, links, pipes and a write cut off half way each have a test. The last
// test is separate and checks only how quoted escapes text.
const std::vector<unsigned char> obsah{'n', 'e', 'w', '\n', 0, 255};

// The stream is destroyed at the end of the statement, so the text is flushed and the file closed
// before the test goes on.
void zapis(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string ako_text(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }

class Zapis : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvenit-zapis-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> subory() const {
        std::vector<std::string> mena;
        for (const auto& e : fs::directory_iterator(dir)) mena.push_back(e.path().filename().string());
        std::sort(mena.begin(), mena.end());
        return mena;
    }
};

}  // namespace

TEST_F(Zapis, ReplacesAFileWholeAndKeepsItsPermissions) {
    const fs::path ciel = dir / "obraz.png";
    zapis(ciel, "old contents, longer than the new ones");
    ::chmod(ciel.c_str(), 0640);
    EXPECT_EQ(write_file_safely(ciel.string(), obsah), "");
    EXPECT_EQ(precitaj(ciel), ako_text(obsah));
    // A replacement made from a new file would carry that file's own mode unless the old one,
    // 0640, is copied over.
    EXPECT_EQ(fs::status(ciel).permissions(), fs::perms(0640));
    EXPECT_EQ(subory(), std::vector<std::string>{"obraz.png"});
}

TEST_F(Zapis, NewFileTakesTheUsualPermissions) {
    // The mask belongs to the whole process, so it is fixed for the one call and put back at once.
    // A usual 0666 under 022 gives 0644; the 0600 that mkstemp gives would fail here.
    const mode_t maska = ::umask(022);
    const fs::path ciel = dir / "novy.png";
    EXPECT_EQ(write_file_safely(ciel.string(), obsah), "");
    ::umask(maska);
    EXPECT_EQ(fs::status(ciel).permissions(), fs::perms(0644));
}

TEST_F(Zapis, ALinkStaysALinkAndItsFileIsReplaced) {
    zapis(dir / "skutocny.png", "old");
    // The link's target is relative and resolves from the link's own folder, not from the current
    // one.
    fs::create_symlink("skutocny.png", dir / "odkaz.png");
    EXPECT_EQ(write_file_safely((dir / "odkaz.png").string(), obsah), "");
    // Renaming a temporary file onto the link's name would have put a plain file in place of the
    // link.
    EXPECT_TRUE(fs::is_symlink(dir / "odkaz.png"));
    EXPECT_EQ(precitaj(dir / "skutocny.png"), ako_text(obsah));
}

TEST_F(Zapis, DevicesAndPipesAreWrittenNotReplaced) {
    EXPECT_EQ(write_file_safely("/dev/null", obsah), "");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path rura = dir / "rura";
    ASSERT_EQ(::mkfifo(rura.c_str(), 0600), 0);
    std::string prijate;
    // Opening a pipe for writing waits for a reader, so the reader needs its own thread. It reads
    // until the writer closes its end.
    std::thread citatel([&] { prijate = precitaj(rura); });
    // Whatever happens, the reader is let go: a writer that never came would
    // leave it waiting in open() for ever.
    const auto uvolni = [&] {
        // O_NONBLOCK makes this open fail at once when no reader is there, instead of waiting. If
        // the reader still waits, opening and closing lets it through to an end of file.
        if (const int fd = ::open(rura.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    };
    // EXPECT and not ASSERT: returning early would destroy a thread not yet joined, which ends the
    // whole program.
    EXPECT_EQ(write_file_safely(rura.string(), obsah), "");
    uvolni();
    citatel.join();
    EXPECT_EQ(prijate, ako_text(obsah));
    EXPECT_TRUE(fs::is_fifo(rura));
}

TEST_F(Zapis, FailuresNameTheSystemsReasonAndLeaveNothing) {
    EXPECT_EQ(write_file_safely("/dev/full", obsah), "No space left on device");
    EXPECT_EQ(write_file_safely(dir.string(), obsah), "Is a directory");
    EXPECT_EQ(write_file_safely((dir / "chyba" / "obraz.png").string(), obsah), "No such file or directory");
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(subory().empty());
}

// A write that stops half way (here at a file size limit, as a full disk
// would) leaves the old file as it was and no temporary file.
TEST_F(Zapis, AWriteCutShortLeavesTheOldFileAndNoTemporary) {
    const fs::path ciel = dir / "obraz.png";
    zapis(ciel, "the picture saved yesterday");
    const std::vector<unsigned char> velky(64 * 1024, 'x');
    // The size limit and the ignored signal stay in the child, so the test process and later tests
    // keep their own settings.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // By default SIGXFSZ kills the process at the limit; ignored, it lets write() fail with
        // EFBIG, which can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes against the 65536 to be written, so the failure comes after part of the data
        // is out.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports only through its exit status and leaves by _exit, which skips the exit
        // handlers and the output buffers copied from the parent.
        const std::string dovod = write_file_safely(ciel.string(), velky);
        ::_exit(dovod == "File too large" ? 0 : 1);
    }
    int stav = 0;
    ASSERT_EQ(::waitpid(pid, &stav, 0), pid);
    EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0) << "the write did not fail with 'File too large'";
    EXPECT_EQ(precitaj(ciel), "the picture saved yesterday");
    EXPECT_EQ(subory(), std::vector<std::string>{"obraz.png"});
}

TEST(Citovanie, ControlCharactersCannotBreakTheLine) {
    // Quotes and backslashes are escaped as well, so the quoted text has one reading. The bytes of
    // UTF-8 letters pass unchanged.
    const std::pair<std::string, std::string> pripady[] = {
        {"5", "'5'"},
        {"5\n", "'5\\n'"},
        {"a\tb\rc", "'a\\tb\\rc'"},
        {std::string("\x1b[2J\x7f", 5), "'\\x1b[2J\\x7f'"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"Výška", "'Výška'"},
        {"", "''"},
    };
    for (const auto& [vstup, vystup] : pripady) EXPECT_EQ(platforma::quoted(vstup), vystup);
}
