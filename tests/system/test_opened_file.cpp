// A file opened once for reading: only a regular file opens, at once
// whatever stands at the name, and a change to it while open is seen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "system/file_head.h"
#include "system/opened_file.h"
#include "tests/scratch_folder.h"

class OpenedFileTest : public ScratchFolder {};

TEST_F(OpenedFileTest, OpensOnlyARegularFileAndNeverWaits) {
    std::ofstream(dir / "a.txt") << "some bytes";
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* error;  // "" when it opens
    } cases[] = {
        {"a.txt", ""},
        {"folder", "it is a folder"},
        {"fifo", "it is not a regular file"},  // opened without waiting for a writer
        {"missing", "No such file or directory"},
    };
    for (const auto& z : cases) {
        platform::OpenedFile file((dir / z.name).string());
        EXPECT_EQ(file.error(), z.error) << z.name;
        EXPECT_EQ(file.is_open(), !*z.error) << z.name;
    }
    EXPECT_EQ(platform::OpenedFile("").error(), "no file name");
}

TEST_F(OpenedFileTest, ReadsFromTheStartForEachReaderAndSeesAChange) {
    const auto path = dir / "a.txt";
    std::ofstream(path) << "0123456789";
    platform::OpenedFile file(path.string());
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.size(), 10u);
    const platform::FileHead head = platform::read_file_head(file, 4);
    EXPECT_EQ(std::string(head.bytes.begin(), head.bytes.end()), "0123");
    EXPECT_FALSE(head.whole);
    // The next reader starts from the first byte again.
    const platform::FileHead all = platform::read_file_head(file, 100);
    EXPECT_EQ(std::string(all.bytes.begin(), all.bytes.end()), "0123456789");
    EXPECT_TRUE(all.whole);
    EXPECT_FALSE(file.changed());

    // Replacing the name leaves the opened file as it was; writing to the
    // file itself is seen.
    std::ofstream(dir / "b.txt") << "other";
    std::filesystem::rename(dir / "b.txt", path);
    EXPECT_FALSE(file.changed());
    const platform::FileHead same = platform::read_file_head(file, 100);
    EXPECT_EQ(std::string(same.bytes.begin(), same.bytes.end()), "0123456789");

    platform::OpenedFile again(path.string());
    std::ofstream(path, std::ios::app) << "more";
    EXPECT_TRUE(again.changed());
}

// A reader walking the file reads at an offset, seeking over what it does
// not need; the reading position stays where the other readers left it.
TEST_F(OpenedFileTest, ReadsAtAnOffsetLeavingThePosition) {
    const auto path = dir / "a.txt";
    std::ofstream(path) << "0123456789";
    platform::OpenedFile file(path.string());
    ASSERT_TRUE(file.is_open());
    char bytes[8] = {};
    ASSERT_EQ(file.read(bytes, 2), 2u);
    EXPECT_EQ(std::string(bytes, 2), "01");
    ASSERT_EQ(file.read_at(5, bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "567");
    ASSERT_EQ(file.read_at(8, bytes, 5), 2u);  // the file ends
    EXPECT_EQ(std::string(bytes, 2), "89");
    EXPECT_EQ(file.read_at(20, bytes, 5), 0u);
    EXPECT_EQ(file.read_at(std::uint64_t(1) << 62, bytes, 5), 0u);
    EXPECT_EQ(file.error(), "");
    ASSERT_EQ(file.read(bytes, 2), 2u);
    EXPECT_EQ(std::string(bytes, 2), "23");
}
