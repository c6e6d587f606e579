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

#include "system/file_name.h"
#include "system/safe_file.h"
#include "tests/file_contents.h"
#include "tests/scratch_folder.h"

namespace fs = std::filesystem;
using platform::path_from_utf8;
using platform::write_file_safely;

namespace {

const std::vector<unsigned char> contents{'n', 'e', 'w', '\r', '\n', 0, 255};

std::string as_text(const std::vector<unsigned char>& b) { return {b.begin(), b.end()}; }

void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string utf8_of(const fs::path& p) {
    const std::u8string name = p.u8string();
    return {name.begin(), name.end()};
}

// A file left read-only by a test is made writable again so that it can go.
class WindowsWrite : public ScratchFolder {
protected:
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir / "kept.png", fs::perms::owner_write, fs::perm_options::add, ignored);
        ScratchFolder::TearDown();
    }
};

}  // namespace

TEST_F(WindowsWrite, ReplacesAFileWholeAndLeavesNoTemporary) {
    const fs::path target = dir / "picture.png";
    put(target, "old contents, longer than the new ones");
    EXPECT_EQ(write_file_safely(utf8_of(target), contents), "");
    EXPECT_EQ(read_back(target), as_text(contents));
    EXPECT_EQ(names(), std::vector<std::string>{"picture.png"});
}

TEST_F(WindowsWrite, AnyNameInUtf8MeansTheSameFile) {
    const std::string name = "Výška ľúbivá \xe2\x98\x98.png";
    EXPECT_EQ(write_file_safely(utf8_of(dir) + "\\" + name, contents), "");
    EXPECT_EQ(read_back(dir / path_from_utf8(name)), as_text(contents));
    EXPECT_EQ(names(), std::vector<std::string>{name});
}

TEST_F(WindowsWrite, DevicesAreWrittenThroughNotReplaced) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const std::string nul = write_file_safely("NUL", contents);
    fs::current_path(before);
    EXPECT_EQ(nul, "");
    EXPECT_TRUE(names().empty());
}

// What has no extension to tell a format by: devices, folders.
TEST_F(WindowsWrite, NamesOfExistingNonFilesAreTold) {
    put(dir / "file.png", "old");
    EXPECT_TRUE(platform::names_existing_non_file("NUL"));
    EXPECT_TRUE(platform::names_existing_non_file("nul"));
    EXPECT_TRUE(platform::names_existing_non_file(utf8_of(dir)));
    EXPECT_FALSE(platform::names_existing_non_file(utf8_of(dir / "file.png")));
    EXPECT_FALSE(platform::names_existing_non_file(utf8_of(dir / "missing.png")));
    EXPECT_FALSE(platform::names_existing_non_file(""));
}

// A missing folder is said in the words a POSIX system uses, the path as
// written, its backslashes not doubled.
TEST_F(WindowsWrite, AMissingFolderIsToldAsOnLinux) {
    const std::string folder = utf8_of(dir / "missing");
    EXPECT_EQ(write_file_safely(folder + "\\x.png", contents),
              "the folder '" + folder + "': No such file or directory");
    EXPECT_TRUE(names().empty());
}

// Each refusal names the reason on one line and leaves the folder as it was.
TEST_F(WindowsWrite, RefusalsNameTheReasonAndLeaveEverythingAsItWas) {
    fs::create_directory(dir / "sub");
    put(dir / "kept.png", "old");
    fs::permissions(dir / "kept.png", fs::perms::owner_write, fs::perm_options::remove);
    const std::vector<std::string> bad{utf8_of(dir / "missing" / "x.png"), utf8_of(dir / "sub"),
                                       utf8_of(dir / "kept.png"), "", utf8_of(dir) + "\\bad\xff.png"};
    for (const std::string& path : bad) {
        const std::string reason = write_file_safely(path, contents);
        EXPECT_FALSE(reason.empty()) << path;
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        EXPECT_EQ(reason.find('\r'), std::string::npos) << reason;
    }
    EXPECT_EQ(read_back(dir / "kept.png"), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.png", "sub"}));
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
}
