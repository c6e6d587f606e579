// The window's settings file without any window: where it is, how its text
// reads, and a full disk (a small tmpfs in a private mount namespace).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Unit1/form/save_and_paste.h"
#include "Unit1/form/settings_file.h"
#include "tests/file_contents.h"
#include "tests/scratch_folder.h"

namespace fs = std::filesystem;

TEST(SettingsPlace, FollowsTheXdgRule) {
    const struct {
        const char *config_home, *home, *path;
    } rules[] = {
        {"/x/config", "/home/u", "/x/config/Orvenit/Orvenit.conf"},
        {"relative", "/home/u", "/home/u/.config/Orvenit/Orvenit.conf"},  // only an absolute one counts
        {"", "/home/u", "/home/u/.config/Orvenit/Orvenit.conf"},
        {nullptr, "/home/u", "/home/u/.config/Orvenit/Orvenit.conf"},
        {"/x/config", nullptr, "/x/config/Orvenit/Orvenit.conf"},
        {nullptr, nullptr, ""},
        {"relative", "also-relative", ""},
        {nullptr, "", ""},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(std::string(r.config_home ? r.config_home : "(unset)") + " " + (r.home ? r.home : "(unset)"));
        const form::SettingsPlace place = form::settings_place(r.config_home, r.home);
        EXPECT_EQ(place.path, r.path);
        EXPECT_EQ(place.problem.empty(), !place.path.empty());
    }
}

// What QSettings wrote reads the same; anything else is no choice at all.
TEST(SettingsText, ReadsWhatQSettingsWroteAndNothingElse) {
    const struct {
        const char* text;
        int magnification;
    } texts[] = {
        {"[General]\nmagnification=2\n", 2},
        {"[General]\r\nmagnification = 3\r\n", 3},
        {"magnification=2\n", 2},  // before any section: General's
        {"[General]\nother=1\nmagnification=4", 4},
        {"[Other]\nmagnification=2\n", 0},
        {"[General]\nmagnification=2\n[Other]\nmagnification=3\n", 2},
        {"[General]\nmagnification=0\n", 0},
        {"[General]\nmagnification=-2\n", 0},
        {"[General]\nmagnification=65\n", 0},
        {"[General]\nmagnification=2x\n", 0},
        {"[General]\nmagnification=\n", 0},
        {"[General]\nmagnification=99999999999999999999\n", 0},
        {"[General]\n;magnification=2\n", 0},
        {"", 0},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(form::parse_magnification(t.text), t.magnification);
    }
    EXPECT_EQ(form::settings_text(2), "[General]\nmagnification=2\n");
    EXPECT_EQ(form::parse_magnification(form::settings_text(64)), 64);
}

// The save dialog's folder and format beside the magnification: one key set,
// every other line kept, whatever the order and sections.
TEST(SettingsText, OneKeyIsSetAndEveryOtherLineKept) {
    const struct {
        const char *before, *after;
    } edits[] = {
        {"", "[General]\nsave_folder=/home/u/Obr\u00e1zky\n"},
        {"[General]\nmagnification=2\n", "[General]\nmagnification=2\nsave_folder=/home/u/Obr\u00e1zky\n"},
        {"[General]\nsave_folder=/old\nmagnification=2\n",
         "[General]\nsave_folder=/home/u/Obr\u00e1zky\nmagnification=2\n"},
        {"[General]\nmagnification=2\n\n[Other]\nsave_folder=/x\n",
         "[General]\nmagnification=2\nsave_folder=/home/u/Obr\u00e1zky\n\n[Other]\nsave_folder=/x\n"},
        {"magnification=2\n", "magnification=2\n"},  // replaced below: before any section is General
        {"[Other]\na=1\n", "[General]\nsave_folder=/home/u/Obr\u00e1zky\n[Other]\na=1\n"},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.before);
        const std::string after = form::with_setting(e.before, "save_folder", "/home/u/Obr\u00e1zky");
        if (std::string(e.before) == "magnification=2\n") {
            EXPECT_EQ(form::with_setting(e.before, "magnification", "3"), "magnification=3\n");
            continue;
        }
        EXPECT_EQ(after, e.after);
        EXPECT_EQ(form::setting_in(after, "save_folder"), "/home/u/Obr\u00e1zky");
        EXPECT_EQ(form::parse_magnification(after), form::parse_magnification(e.before));
    }
    // A line break would make a line of its own: not kept.
    EXPECT_EQ(form::with_setting("[General]\n", "save_folder", "/a\nmagnification=9"), "[General]\n");
    EXPECT_EQ(form::setting_in("[Other]\nsave_format=svg\n", "save_format"), "");
}

using SettingsFile = ScratchFolder;

// The magnification and the save dialog's choice share the file; keeping
// one keeps the other.
TEST_F(SettingsFile, TheSaveDialogsChoiceAndTheMagnificationKeepEachOther) {
    const std::string path = (dir / "config/Orvenit/Orvenit.conf").string();
    std::vector<std::string> said;
    form::MagnificationSetting setting({path, {}}, [&](const std::string& line) { said.push_back(line); });
    EXPECT_EQ(setting.remembered_value(form::save_format_setting), "");
    setting.remember(2);
    setting.remember_value(form::save_format_setting, "svg");
    setting.remember_value(form::save_folder_setting, "/home/u/Pictures");
    setting.remember(1);
    EXPECT_EQ(setting.remembered(), 1);
    EXPECT_EQ(setting.remembered_value(form::save_format_setting), "svg");
    EXPECT_EQ(setting.remembered_value(form::save_folder_setting), "/home/u/Pictures");
    EXPECT_EQ(read_back(path), "[General]\nmagnification=1\nsave_format=svg\nsave_folder=/home/u/Pictures\n");
    EXPECT_TRUE(said.empty());
}

// The choice is written, made with its folders, read back, and a missing
// file is no problem; each line said goes to the one it is told to.
TEST_F(SettingsFile, KeepsTheChoiceAndSaysNothingWhenAllIsWell) {
    const std::string path = (dir / "config/Orvenit/Orvenit.conf").string();
    std::vector<std::string> said;
    form::MagnificationSetting setting({path, {}}, [&](const std::string& line) { said.push_back(line); });
    EXPECT_EQ(setting.remembered(), 0);
    setting.remember(3);
    EXPECT_EQ(read_back(path), "[General]\nmagnification=3\n");
    EXPECT_EQ(setting.remembered(), 3);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ((fs::status(dir / "config").permissions() & fs::perms::all), fs::perms::owner_all);
}

// A name that commands the terminal is escaped in the one line said.
TEST_F(SettingsFile, WhatIsSaidIsOneEscapedLineOnce) {
    const fs::path folder = dir / "a\x1b]0;pwn\a\nb";
    fs::create_directories(folder);
    const std::string path = (folder / "Orvenit.conf").string();
    fs::create_directory(path);
    std::vector<std::string> said;
    form::MagnificationSetting setting({path, {}}, [&](const std::string& line) { said.push_back(line); });
    EXPECT_EQ(setting.remembered(), 0);
    setting.remember(2);
    setting.remember(1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "orvenit: cannot read the remembered magnification from '" + dir.string() +
                           "/a\\x1b]0;pwn\\x07\\nb/Orvenit.conf': Is a directory; the file is left as it is and no "
                           "choice is remembered");
}

namespace {

// In a child process, with a private mount namespace (as root, or as a user
// mapped to root in a user namespace of its own): a tmpfs at disk. false
// where the system allows neither.
bool private_tmpfs(const fs::path& disk) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") == 0;
}

// Fills a file system until it takes no more.
void fill(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::vector<char> block(1024, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

}  // namespace

// On a full disk the file as it was stays, nothing is left beside it, and
// it is said once.
TEST_F(SettingsFile, FullDiskLeavesTheOldChoiceAndSaysSoOnce) {
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!private_tmpfs(disk)) ::_exit(77);
        const fs::path path = disk / "Orvenit/Orvenit.conf";
        fs::create_directory(disk / "Orvenit");
        std::ofstream(path) << "[General]\nmagnification=2\n";
        fill(disk / "filler");
        std::vector<std::string> said;
        form::MagnificationSetting setting({path.string(), {}}, [&](const std::string& l) { said.push_back(l); });
        const int remembered = setting.remembered();
        setting.remember(1);
        setting.remember(3);
        int failures = 0;
        const auto check = [&](bool ok, const std::string& what) {
            if (!ok) std::fprintf(stderr, "FAIL: %s\n", what.c_str());
            failures += !ok;
        };
        check(remembered == 2, "the old choice is not read: " + std::to_string(remembered));
        check(read_back(path) == "[General]\nmagnification=2\n", "the old file changed: " + read_back(path));
        check(said.size() == 1, "said " + std::to_string(said.size()) + " times");
        check(!said.empty() && said[0] == "orvenit: cannot remember the magnification in '" + path.string() +
                                              "': No space left on device",
              said.empty() ? "" : said[0]);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(disk / "Orvenit")) names.push_back(e.path().filename());
        check(names == std::vector<std::string>{"Orvenit.conf"}, "files left beside it");
        ::_exit(failures == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount namespace here, so no tmpfs to fill";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
