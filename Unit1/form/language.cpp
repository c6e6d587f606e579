/*
 * Holds two choices for the whole process, the language shown and the one the system prefers, and
 * works out languages from locale names. posix_preferences gives a list of codes that
 * choose_language reduces to one index; storing that index is left to the caller. text and filled
 * read only the language shown, so setting the system's language changes no text by itself.
 */
#include "Unit1/form/language.h"

#include <algorithm>
#include <cctype>

namespace form {

namespace {

std::size_t shown = slovak;
std::size_t system = slovak;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// A locale or language name that names no language: the program's own texts.
bool names_no_language(std::string_view code) {
    // Cut at the encoding or modifier, so "C.UTF-8" counts as "c".
    const std::string l = lower(code.substr(0, code.find_first_of(".@")));
    return l.empty() || l == "c" || l == "posix";
}

}  // namespace

std::size_t language() { return shown; }
// An index out of range becomes Slovak, so shown stays a valid index for text_in.
void set_language(std::size_t language) { shown = language < language_count ? language : slovak; }
std::size_t system_language() { return system; }
void set_system_language(std::size_t language) { system = language < language_count ? language : slovak; }
const char* text(Text id) { return text_in(shown, id); }

std::string filled_in(std::size_t language, Text id,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    const std::string_view pattern = text_in(language, id);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        bool replaced = false;
        if (pattern[i] == '{')
            for (const auto& [name, value] : values)
                if (pattern.substr(i + 1).starts_with(name) && pattern.substr(i + 1 + name.size()).starts_with('}')) {
                    // The value goes straight to the output and is not scanned again, so braces
                    // inside a file's name stay as they are. For "{file}" the position moves on by
                    // 4 + 2 characters.
                    out += value;
                    i += name.size() + 2;
                    replaced = true;
                    break;
                }
        // A brace that opens none of the given names is copied like any other character.
        if (!replaced) out += pattern[i++];
    }
    return out;
}

std::string filled(Text id, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    return filled_in(shown, id, values);
}

std::optional<std::size_t> language_of_code(std::string_view code) {
    const std::string l = lower(code.substr(0, code.find_first_of("_-.@")));
    for (std::size_t i = 0; i < language_count; ++i)
        if (l == language_codes[i]) return i;
    return std::nullopt;
}

std::size_t choose_language(std::span<const std::string> preferred) {
    bool named = false;
    for (const std::string& code : preferred) {
        if (const auto l = language_of_code(code)) return *l;
        named = named || !names_no_language(code);
    }
    // The dereference needs "en" to be among language_codes. A list of only "de_DE.UTF-8" ends in
    // English, one of only "C.UTF-8" in Slovak.
    return named ? *language_of_code("en") : slovak;
}

std::vector<std::string> posix_preferences(const std::function<const char*(const char*)>& environment) {
    const auto value = [&](const char* name) {
        const char* v = environment(name);
        return std::string(v ? v : "");
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = value(name); !locale.empty()) break;
    std::vector<std::string> preferred;
    const std::string list = value("LANGUAGE");
    for (std::size_t start = 0; start < list.size();) {
        // Without another colon, find gives npos and min turns it into the list's end. Empty
        // entries are skipped: "cs::en" gives "cs" and "en".
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) preferred.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    if (!locale.empty()) preferred.push_back(locale);
    return preferred;
}

// Compares the whole code exactly, unlike language_of_code: "cs_CZ" is no remembered choice.
std::optional<std::size_t> remembered_language(std::string_view choice) {
    for (std::size_t i = 0; i < language_count; ++i)
        if (choice == language_codes[i]) return i;
    return std::nullopt;
}

}  // namespace form
