/*
 * Keeps the window's choices as key=value lines in an INI file and reads them back. The text
 * functions work on a whole file's text and touch no file; the file functions report failure as a
 * reason, empty for success. MagnificationSetting joins the two: it reads the file afresh for
 * every request, and a change edits that text and replaces the file. Its calls share two flags,
 * one that stops writing once remembered() has met an unreadable file, and one that limits
 * complaints to a single line. As only remembered() clears the first, it has to run before the
 * writes for them to heed it.
 */
#include "Unit1/form/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <optional>
#include <utility>
#include <vector>

#include "Unit1/form/magnification.h"
#include "system/quote.h"
#include "system/safe_file.h"

namespace form {

namespace {

constexpr std::string_view file_in_folder = "/Orvenit/Orvenit.conf";
constexpr std::string_view general_section = "[General]";

std::string system_reason(int error) { return std::strerror(error); }

// Dropping the carriage return lets files with CRLF line ends read the same. A blank text returns
// early, since substr from npos would throw. The result is a view into s and lives no longer than
// it.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string too_large() { return "larger than " + std::to_string(largest_settings_file / 1024) + " KiB"; }

// Why what stands at path (through links) is not a file this program may
// read or replace; empty when it is a regular file of a settings file's size.
std::string refusal(const struct stat& st) {
    // The type is settled before the size, because st_size tells the length of the contents only
    // for a regular file. The limit itself is allowed: 65536 bytes pass, 65537 do not.
    if (S_ISDIR(st.st_mode)) return system_reason(EISDIR);
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (std::size_t(st.st_size) > largest_settings_file) return too_large();
    return {};
}

// The folders above the file, made private as the XDG rule asks of a new one.
std::string make_folders(const std::string& path) {
    // Goes from the root down, so that a parent exists before its child is made. The search starts
    // at 1 to skip the root's own slash, and what follows the last slash, the file's name, is
    // never made a folder.
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        struct stat st{};
        if (::stat(folder.c_str(), &st) == 0) continue;  // a file there is the writer's to name
        // Another process may make the folder between the stat and this call, so EEXIST is no
        // failure.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return "the folder " + platform::quoted_path(folder) + ": " + system_reason(errno);
    }
    return {};
}

void to_standard_error(const std::string& line) {
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

SettingsPlace settings_place(const char* xdg_config_home, const char* home) {
    // An empty value fails the slash test just as a relative one does, so HOME is tried next.
    if (xdg_config_home && xdg_config_home[0] == '/') return {xdg_config_home + std::string(file_in_folder), {}};
    if (home && home[0] == '/') return {home + std::string("/.config") + std::string(file_in_folder), {}};
    return {{}, "neither XDG_CONFIG_HOME nor HOME is set to an absolute path"};
}

int parse_magnification(std::string_view text) {
    bool in_general = true;  // keys before any section are General's, as QSettings reads them
    int found = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a line break end is npos and substr takes all that is left, so a last line with
        // no break is read too.
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.starts_with('[')) {
            // The match is exact, case included: "[general]" starts some other section, and its
            // keys are passed over.
            in_general = line == general_section;
            continue;
        }
        const auto equals = line.find('=');
        if (!in_general || equals == std::string_view::npos || trimmed(line.substr(0, equals)) != magnification_setting)
            continue;
        const std::string_view value = trimmed(line.substr(equals + 1));
        int n = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), n);
        // from_chars stops at the first character that is no digit, so "4x" is caught by rest
        // falling short of the end. An empty value, a leading plus or a number too large for int
        // fails in from_chars itself.
        const bool whole = error == std::errc{} && rest == value.data() + value.size() && !value.starts_with('-');
        // The last matching line decides, even when it is a bad one: 2 followed by "abc" gives 0.
        found = whole && n >= 1 && n <= largest_remembered_magnification ? n : 0;
    }
    return found;
}

std::string settings_text(int magnification) {
    return std::string(general_section) + "\n" + magnification_setting + "=" + std::to_string(magnification) + "\n";
}

// Walks the lines as parse_magnification does but keeps the value as text. With several matching
// lines the last one counts, and a key with an empty value looks the same as a missing key.
std::string setting_in(std::string_view text, std::string_view key) {
    bool in_general = true;
    std::string found;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.starts_with('[')) {
            in_general = line == general_section;
            continue;
        }
        const auto equals = line.find('=');
        if (in_general && equals != std::string_view::npos && trimmed(line.substr(0, equals)) == key)
            found = trimmed(line.substr(equals + 1));
    }
    return found;
}

std::string with_setting(std::string_view text, std::string_view key, std::string_view value) {
    // A line break inside the value would start a line of its own, which later reads could take
    // for another key or a section.
    if (value.find_first_of("\r\n") != std::string_view::npos) return std::string(text);
    std::vector<std::string> lines;
    for (std::string_view rest = text; !rest.empty();) {
        const auto end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool in_general = true;
    std::optional<std::size_t> header, after;  // [General]'s line, and the line a new entry follows
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.starts_with('[')) {
            in_general = line == general_section;
            // Only the first [General] sets header. The new entry's place starts right below it
            // and moves down with each line found in the section.
            if (in_general && !header) after = header = i;
            continue;
        }
        const auto equals = line.find('=');
        if (in_general && equals != std::string_view::npos && trimmed(line.substr(0, equals)) == key) {
            lines[i] = entry;
            // With after empty and header set, neither insertion below runs.
            after.reset();
            header = i;  // found: nothing to add
            break;
        }
        if (in_general && header && !line.empty()) after = i;
    }
    // With no [General] the header and entry go to the very top. Keys that stood before any
    // section then fall under the new header and still count as General's.
    if (after) lines.insert(lines.begin() + std::ptrdiff_t(*after + 1), entry);
    else if (!header) lines.insert(lines.begin(), {std::string(general_section), entry});
    std::string out;
    // Every line gets a break, so the result ends in one even if the text did not.
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

SettingsRead read_settings_file(const std::string& path) {
    // Looked at before it is opened: opening a device or a pipe can block or
    // act on the device.
    struct stat st{};
    // A link that leads nowhere also gives ENOENT and so reads as a missing file.
    if (::stat(path.c_str(), &st) != 0) return {{}, errno == ENOENT ? std::string() : system_reason(errno)};
    if (std::string why = refusal(st); !why.empty()) return {{}, why};
    // The path may have changed since the stat: O_NONBLOCK keeps a pipe from holding up the open,
    // and O_NOCTTY keeps a terminal from becoming the process's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {{}, system_reason(errno)};
    // What was opened is what was looked at, or it is refused the same way.
    SettingsRead r;
    if (::fstat(fd, &st) != 0) r.problem = system_reason(errno);
    else r.problem = refusal(st);
    if (r.problem.empty()) {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // A signal can interrupt the read before any data came, so it is tried again. After
            // that a negative n is a real error and 0 is the end of the file; both leave the loop.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) r.problem = system_reason(errno);
            if (n <= 0) break;
            r.text.append(buffer, std::size_t(n));
            if (r.text.size() > largest_settings_file) {  // it grew since
                r.problem = too_large();
                break;
            }
        }
    }
    ::close(fd);
    // Part of a file is never handed out together with a problem.
    if (!r.problem.empty()) r.text.clear();
    return r;
}

std::string write_settings_file(const std::string& path, std::string_view text) {
    struct stat st{};
    // What stands at the path is judged before anything is made; folders are created only when the
    // file is missing, and any other stat error ends the call.
    if (::stat(path.c_str(), &st) == 0) {
        if (std::string why = refusal(st); !why.empty()) return why;
        // Read-only stays read-only, for root too (whom no permission stops).
        if ((st.st_mode & 0222) == 0) return "the file is read-only";
    } else if (errno != ENOENT) {
        return system_reason(errno);
    } else if (std::string why = make_folders(path); !why.empty()) {
        return why;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    return platform::write_file_safely(path, std::span(bytes, text.size()));
}

// getenv gives null for an unset variable, which settings_place accepts.
MagnificationSetting::MagnificationSetting()
    : MagnificationSetting(settings_place(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")), to_standard_error) {}

MagnificationSetting::MagnificationSetting(SettingsPlace place, Tell tell)
    : place_(std::move(place)), tell_(std::move(tell)) {}

int MagnificationSetting::remembered() {
    if (place_.path.empty()) return 0;
    const SettingsRead r = read_settings_file(place_.path);
    if (r.problem.empty()) return parse_magnification(r.text);
    // From here on remember() and remember_value() leave the file alone for the life of this
    // object.
    writable_ = false;
    say_once("cannot read the remembered magnification from " + platform::quoted_path(place_.path) + ": " + r.problem +
             "; the file is left as it is and no choice is remembered");
    return 0;
}

void MagnificationSetting::remember(int magnification) {
    if (place_.path.empty()) {
        say_once("the magnification cannot be remembered: " + place_.problem);
        return;
    }
    if (!writable_) return;  // said when it was read
    // What else the file keeps stays.
    const SettingsRead r = read_settings_file(place_.path);
    // For a missing file the text is empty, and with_setting then builds the same two lines as
    // settings_text.
    const std::string text = r.problem.empty()
                                 ? with_setting(r.text, magnification_setting, std::to_string(magnification))
                                 : settings_text(magnification);
    if (std::string e = write_settings_file(place_.path, text); !e.empty())
        say_once("cannot remember the magnification in " + platform::quoted_path(place_.path) + ": " + e);
}

// A file that cannot be read gives the empty text without a complaint, and writable_ stays as it
// was.
std::string MagnificationSetting::remembered_value(std::string_view key) {
    if (place_.path.empty()) return {};
    const SettingsRead r = read_settings_file(place_.path);
    return r.problem.empty() ? setting_in(r.text, key) : std::string();
}

void MagnificationSetting::remember_value(std::string_view key, std::string_view value) {
    if (place_.path.empty() || !writable_) return;  // said with the magnification
    const SettingsRead r = read_settings_file(place_.path);
    // Without the old text a write would lose the file's other keys, so the choice is dropped.
    if (!r.problem.empty()) return;
    if (std::string e = write_settings_file(place_.path, with_setting(r.text, key, value)); !e.empty())
        say_once("cannot remember the save dialog's choice in " + platform::quoted_path(place_.path) + ": " + e);
}

// One flag serves every kind of message, so after the first line a different failure is silent
// too. It is set before tell_ runs, so a tell_ that throws is not called again.
void MagnificationSetting::say_once(const std::string& line) {
    if (told_) return;
    told_ = true;
    // The reasons may carry what the system said; the line stays one line.
    tell_("orvenit: " + platform::escape_controls(line));
}

}  // namespace form
