#pragma once
// The Qt window's remembered magnification, kept in the user's own settings
// file ($XDG_CONFIG_HOME/Orvenit/Orvenit.conf, in the INI form Qt's QSettings
// wrote, so an existing file still reads). Read and written by the rules of
// the project's file writer: a link is followed only to a regular file; a
// device, named pipe, socket or folder is never read, written or replaced; a
// read-only file is left alone; nothing larger than a settings file can be
// is read. POSIX only (the Win32 window keeps its choice in the registry).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace form {

// Larger than this, a file is not a settings file this program wrote.
inline constexpr std::size_t largest_settings_file = 64 * 1024;

// Where the settings file is: $XDG_CONFIG_HOME/Orvenit/Orvenit.conf when
// XDG_CONFIG_HOME is an absolute path (a relative one is ignored, as the XDG
// rule says), else $HOME/.config/Orvenit/Orvenit.conf; with neither (HOME
// unset or relative) path is empty and problem says why.
struct SettingsPlace {
    std::string path;
    std::string problem;
};
SettingsPlace settings_place(const char* xdg_config_home, const char* home);

// The magnification in a settings file's text: "magnification=N" in its
// [General] section (or before any section), N a whole number from 1 to
// largest_remembered_magnification; 0 for none or any other value.
int parse_magnification(std::string_view text);
// The text that keeps a magnification, as QSettings wrote it.
std::string settings_text(int magnification);
// A key's value in a settings file's text ([General], or before any
// section), white space around it dropped; empty when it is not there.
std::string setting_in(std::string_view text, std::string_view key);
// The text with key=value in its [General] section (the first such line
// replaced, or one added; the section made when there is none), every other
// line kept. A value holding a line break is not kept: the text as it was.
std::string with_setting(std::string_view text, std::string_view key, std::string_view value);

// A settings file's text, or why it was not read; a missing file is empty
// text and no problem. Only a regular file (through links) of at most
// largest_settings_file bytes is read; nothing else is opened so as to block.
struct SettingsRead {
    std::string text;
    std::string problem;
};
SettingsRead read_settings_file(const std::string& path);
// Writes the text through the safe writer (a temporary file put in the old
// one's place), making the folders it needs; refuses, leaving it as it is,
// anything there that is not a writable regular file of a settings file's
// size. Empty when written, else the reason.
std::string write_settings_file(const std::string& path, std::string_view text);

// The remembered magnification of one window. Whatever goes wrong is said
// once, as one escaped line prefixed "orvenit: ", and the window goes on.
class MagnificationSetting {
public:
    using Tell = std::function<void(const std::string& line)>;
    // The place from the environment; the lines go to standard error.
    MagnificationSetting();
    MagnificationSetting(SettingsPlace place, Tell tell);

    // 0 when nothing is remembered (or it cannot be read).
    int remembered();
    // Best effort: a choice that cannot be kept is said once.
    void remember(int magnification);
    // Any other choice of the window's kept in the same file (the save
    // dialog's last folder and format), by the same rules; "" when none.
    std::string remembered_value(std::string_view key);
    void remember_value(std::string_view key, std::string_view value);

private:
    void say_once(const std::string& line);

    SettingsPlace place_;
    Tell tell_;
    bool told_ = false;
    // A file that could not be read is not ours to overwrite.
    bool writable_ = true;
};

}  // namespace form
