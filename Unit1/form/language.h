#pragma once
// The language the windows speak: every text a person reads comes from the
// message catalogue (po/, made into Unit1/form/catalogue.h at build time) in
// the language chosen, Slovak first (the source), English, Czech. The
// picture, its captions, every file and recipe are the same in every
// language; only what is around the picture changes. No toolkit.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Unit1/form/catalogue.h"

namespace form {

inline constexpr std::size_t slovak = 0;  // the source language, language_codes[0]

// The language shown, an index into language_codes; Slovak until set.
std::size_t language();
void set_language(std::size_t language);
// The language the system's preferences choose (choose_language), as the
// entry point found it; Slovak until set. "Podľa systému" shows it.
std::size_t system_language();
void set_system_language(std::size_t language);
// A text in the language shown.
const char* text(Text id);
// A text with its placeholders ("{file}") filled, each name with its value.
std::string filled(Text id, std::initializer_list<std::pair<std::string_view, std::string_view>> values);
std::string filled_in(std::size_t language, Text id,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> values);

// The language of a code as systems write it ("cs", "cs_CZ.UTF-8",
// "cs-CZ", "en@quot"); none for a language Orvenit does not have.
std::optional<std::size_t> language_of_code(std::string_view code);

// Which language shows for a person's preferred languages, most wanted
// first: the first Orvenit has; with none of them, English when a language
// was named and Slovak when none was (the C or POSIX locale, or nothing set:
// the program as it was made).
std::size_t choose_language(std::span<const std::string> preferred);

// The preferred languages on Linux, in gettext's order: the list in LANGUAGE
// (colon-separated), then the locale of messages, the first set of LC_ALL,
// LC_MESSAGES and LANG. Unlike gettext, LANGUAGE counts under the C locale
// too: a person who names a language wants it, whatever the locale says.
// environment reads a variable, null when unset.
std::vector<std::string> posix_preferences(const std::function<const char*(const char*)>& environment);

// A remembered choice, under language_setting: a language's code, or "" for
// the system's languages.
inline constexpr const char* language_setting = "language";
// The language for a choice; none for "" or a code that is not one.
std::optional<std::size_t> remembered_language(std::string_view choice);

}  // namespace form
