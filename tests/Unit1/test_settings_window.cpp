// The window's remembered magnification where its settings file is hostile:
// whatever stands there (a device, a pipe, a folder, a read-only, huge or
// unreadable file, a link to one of these) the window starts, never hangs,
// magnifies as asked, says once in one escaped line that the choice is not
// kept, and leaves everything as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Unit1/qt/Unit1.h"
#include "tests/file_contents.h"
#include "tests/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// What a folder holds, links not followed: each name with its kind, mode,
// inode, device number and, for a regular file, its bytes.
std::string inventory(const fs::path& folder) {
    std::ostringstream s;
    std::error_code ignored;
    // A link loop cannot be looked into: ++ would throw on it.
    for (auto i = fs::recursive_directory_iterator(folder, ignored); i != fs::recursive_directory_iterator();
         i.increment(ignored)) {
        struct stat st{};
        ::lstat(i->path().c_str(), &st);
        s << i->path().lexically_relative(folder).string() << " mode " << std::oct << st.st_mode << std::dec
          << " inode " << st.st_ino << " device " << major(st.st_rdev) << "," << minor(st.st_rdev) << " size "
          << st.st_size;
        if (S_ISREG(st.st_mode) && (st.st_mode & 0444))
            s << " bytes " << std::hash<std::string>{}(read_back(i->path()));
        s << "\n";
    }
    return s.str();
}

// Standard error into a file while it lives.
class CapturedStandardError {
public:
    explicit CapturedStandardError(const fs::path& file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~CapturedStandardError() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

// The environment variable as it was, once the test is over.
class KeptVariable {
public:
    explicit KeptVariable(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~KeptVariable() {
        if (value_) ::setenv(name_, value_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

// A choice other than the start's (x2 at 192 dpi), so that it shows when read.
const std::string one = "[General]\nmagnification=1\n";

void write(const fs::path& path, const std::string& bytes, fs::perms perms = fs::perms(0644)) {
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, perms);
}

// A character device of the test's own where it may make one (root), so
// that a fault replaces nothing of the system's; else /dev/null, which a
// user cannot replace.
fs::path character_device(const fs::path& folder) {
    const fs::path own = folder / "null";
    if (::mknod(own.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return own;
    return "/dev/null";
}

struct Hostile {
    const char* name;
    // Makes it at the settings file's place in a config folder; a reason to
    // skip the row, or empty.
    std::function<std::string(const fs::path& config, const fs::path& file)> make;
    int shown_at_start;  // 1 where the file is read (it says 1), else the start's 2
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

const Hostile hostile[] = {
    {"LinkToACharacterDevice",
     [](const fs::path& config, const fs::path& file) {
         fs::create_symlink(character_device(config), file);
         return std::string();
     },
     2},
    {"LinkToAReadOnlyFile",
     [](const fs::path& config, const fs::path& file) {
         write(config / "kept.conf", one, fs::perms(0444));
         fs::create_symlink("../kept.conf", file);
         return std::string();
     },
     1},
    {"ReadOnlyFile",
     [](const fs::path&, const fs::path& file) {
         write(file, one, fs::perms(0444));
         return std::string();
     },
     1},
    {"NamedPipe",
     [](const fs::path&, const fs::path& file) {
         ::mkfifo(file.c_str(), 0644);
         return std::string();
     },
     2},
    {"LinkToANamedPipe",
     [](const fs::path& config, const fs::path& file) {
         ::mkfifo((config / "pipe").c_str(), 0644);
         fs::create_symlink(config / "pipe", file);
         return std::string();
     },
     2},
    {"Folder",
     [](const fs::path&, const fs::path& file) {
         fs::create_directory(file);
         return std::string();
     },
     2},
    {"HugeFile",
     [](const fs::path&, const fs::path& file) {
         write(file, one + "; " + std::string(64 * 1024, 'x') + "\n");
         return std::string();
     },
     2},
    {"UnreadableFile",
     [](const fs::path&, const fs::path& file) {
         write(file, one, fs::perms(0200));
         return ::geteuid() == 0 ? std::string("root reads any file (the link loop is unreadable to root too)")
                                 : std::string();
     },
     2},
    {"LinkLoop",
     [](const fs::path&, const fs::path& file) {
         fs::create_symlink("Orvenit.conf", file);
         return std::string();
     },
     2},
    {"SettingsFolderIsAFile",
     [](const fs::path& config, const fs::path&) {
         fs::remove(config / "Orvenit");
         write(config / "Orvenit", one);
         return std::string();
     },
     2},
};

class HostileSettings : public ScratchFolder, public testing::WithParamInterface<Hostile> {
protected:
    KeptVariable config_home{"XDG_CONFIG_HOME"}, home{"HOME"};
};

// The window at 192 dpi, where x2 fits: the choice stepped up and down, then
// the window closed. What it said on standard error.
std::string run_window(const fs::path& err, int* shown_at_start = nullptr) {
    {
        const CapturedStandardError captured(err);
        TForm1 form(nullptr, 192);
        const int start = form.magnification();
        if (shown_at_start) *shown_at_start = start;
        form.choose_magnification(3 - start);
        EXPECT_EQ(form.magnification(), 3 - start);  // the window goes on
        form.choose_magnification(start);
        EXPECT_EQ(form.magnification(), start);
    }
    return read_back(err);
}

}  // namespace

TEST_P(HostileSettings, NothingIsReplacedNothingHangsAndItIsSaidOnce) {
    const Hostile& h = GetParam();
    const fs::path config = dir / "config";
    fs::create_directories(config / "Orvenit");
    const fs::path file = config / "Orvenit" / "Orvenit.conf";
    if (const std::string skip = h.make(config, file); !skip.empty()) GTEST_SKIP() << skip;
    const std::string before = inventory(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    int shown = 0;
    const std::string said = run_window(dir / "err", &shown);
    EXPECT_EQ(shown, h.shown_at_start);
    EXPECT_EQ(inventory(config), before);
    // One line, the program's, naming the file, escaped.
    EXPECT_TRUE(said.starts_with("orvenit: ")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n');
    EXPECT_NE(said.find("Orvenit.conf'"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Window, HostileSettings, testing::ValuesIn(hostile),
                         [](const testing::TestParamInfo<Hostile>& i) { return std::string(i.param.name); });

class SettingsPlace : public ScratchFolder {
protected:
    KeptVariable config_home{"XDG_CONFIG_HOME"}, home{"HOME"};
};

// A relative XDG_CONFIG_HOME is ignored, as the XDG rule says: the choice
// goes to $HOME/.config, silently, and is read back from there.
TEST_F(SettingsPlace, RelativeConfigHomeIsIgnored) {
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", (dir / "home").c_str(), 1);
    EXPECT_EQ(run_window(dir / "err"), "");
    EXPECT_EQ(read_back(dir / "home/.config/Orvenit/Orvenit.conf"), "[General]\nmagnification=2\n");
    EXPECT_FALSE(fs::exists("relative"));
    write(dir / "home/.config/Orvenit/Orvenit.conf", one);
    TForm1 form(nullptr, 192);
    EXPECT_EQ(form.magnification(), 1);
}

// Without HOME nothing is kept, and the window says so once.
TEST_F(SettingsPlace, WithoutHomeTheWindowGoesOnAndSaysSoOnce) {
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(run_window(dir / "err"),
              "orvenit: the magnification cannot be remembered: neither XDG_CONFIG_HOME nor HOME is set to an "
              "absolute path\n");
}
