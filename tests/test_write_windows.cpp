// Writing files on Windows so that a user never finds a half-written one:
// whole replacement through a temporary file, devices written through, any
// file name in UTF-8.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_name.h"
#include "platform/safe_file.h"
#include "tests/file_contents.h"

namespace fs = std::filesystem;
using platform::path_from_utf8;
using platform::write_file_safely;

namespace {

// Each test works in a fresh folder of its own, calls write_file_safely with a UTF-8 name, then
// looks at the reason returned, the bytes on disk and the list of names left in the folder. An
// empty reason means success. The list of names is what exposes a forgotten temporary file or a
// name converted wrongly.
const std::vector<unsigned char> contents{'n', 'e', 'w', '\r', '\n', 0, 255};

std::string as_text(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }

// The stream is a temporary, so the file is closed when the statement ends. A handle left open
// could stop Windows from replacing the file afterwards.
void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string utf8_of(const fs::path& p) {
    const std::u8string name = p.u8string();
    return {name.begin(), name.end()};
}

class WindowsWrite : public testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // Process id and test name keep tests running at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("orvenit-write-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        // Gives back the write permission that the refusal test takes away, since a read-only file
        // can resist deletion. In the other tests the file does not exist and the error is
        // ignored.
        fs::permissions(folder / "kept.png", fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }
    // The names in the folder, in UTF-8.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder)) found.push_back(utf8_of(e.path().filename()));
        // Directory order is unspecified; sorting lets tests compare whole lists.
        std::sort(found.begin(), found.end());
        return found;
    }
};

}  // namespace

TEST_F(WindowsWrite, ReplacesAFileWholeAndLeavesNoTemporary) {
    const fs::path target = folder / "obraz.png";
    put(target, "old contents, longer than the new ones");
    EXPECT_EQ(write_file_safely(utf8_of(target), contents), "");
    // The contents include CR LF, 0 and 255, so text-mode translation or stopping at a zero byte
    // would show here.
    EXPECT_EQ(read_back(target), as_text(contents));
    EXPECT_EQ(names(), std::vector<std::string>{"obraz.png"});
}

TEST_F(WindowsWrite, AnyNameInUtf8MeansTheSameFile) {
    const std::string name = "Výška ľúbivá \xe2\x98\x98.png";
    EXPECT_EQ(write_file_safely(utf8_of(folder) + "\\" + name, contents), "");
    // Reads through a path made by path_from_utf8, so writer and reader must agree on the file.
    // The list below then catches a name that was garbled in the same way by both.
    EXPECT_EQ(read_back(folder / path_from_utf8(name)), as_text(contents));
    EXPECT_EQ(names(), std::vector<std::string>{name});
}

TEST_F(WindowsWrite, DevicesAreWrittenThroughNotReplaced) {
    const fs::path before = fs::current_path();
    // With the test folder current, a NUL taken for an ordinary relative name would leave a file
    // where names() sees it.
    fs::current_path(folder);
    const std::string nul = write_file_safely("NUL", contents);
    // Put back before the checks, because Windows does not delete a folder that is some process's
    // current one.
    fs::current_path(before);
    EXPECT_EQ(nul, "");
    EXPECT_TRUE(names().empty());
}

// What has no extension to tell a format by: devices, folders.
TEST_F(WindowsWrite, NamesOfExistingNonFilesAreTold) {
    put(folder / "file.png", "old");
    EXPECT_TRUE(platform::names_existing_non_file("NUL"));
    EXPECT_TRUE(platform::names_existing_non_file("nul"));
    EXPECT_TRUE(platform::names_existing_non_file(utf8_of(folder)));
    EXPECT_FALSE(platform::names_existing_non_file(utf8_of(folder / "file.png")));
    EXPECT_FALSE(platform::names_existing_non_file(utf8_of(folder / "missing.png")));
    EXPECT_FALSE(platform::names_existing_non_file(""));
}

// Each refusal names the reason on one line and leaves the folder as it was.
TEST_F(WindowsWrite, RefusalsNameTheReasonAndLeaveEverythingAsItWas) {
    fs::create_directory(folder / "sub");
    put(folder / "kept.png", "old");
    // On Windows this sets the read-only attribute.
    fs::permissions(folder / "kept.png", fs::perms::owner_write, fs::perm_options::remove);
    // In order: a parent folder that does not exist, a target that is a folder, a read-only file,
    // an empty name, and a byte that is not valid UTF-8.
    const std::vector<std::string> bad{utf8_of(folder / "missing" / "x.png"), utf8_of(folder / "sub"),
                                       utf8_of(folder / "kept.png"), "", utf8_of(folder) + "\\bad\xff.png"};
    for (const std::string& path : bad) {
        const std::string reason = write_file_safely(path, contents);
        EXPECT_FALSE(reason.empty()) << path;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        EXPECT_EQ(reason.find('\r'), std::string::npos) << reason;
    }
    EXPECT_EQ(read_back(folder / "kept.png"), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.png", "sub"}));
    // A temporary file dropped inside the folder given as target would not appear in names(), so
    // it is looked for here.
    EXPECT_TRUE(fs::is_empty(folder / "sub"));
}
