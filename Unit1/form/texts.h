#pragma once
// The window's caption and the error boxes' rule, whatever toolkit shows
// them. Every text a person reads is in the catalogue (Unit1/form/language.h).
#include <string>

namespace form {

// The window's caption: "Orvenit / " and the maker's mark.
std::string window_title();

// The text an error box shows for a message: one line, its control,
// reordering and invisible characters escaped as platform::quoted escapes
// them (whatever it echoes unquoted), and a full stop added when the last
// character sorts after '.'.
std::string error_text(const std::string& message);
inline constexpr const char* unknown_failure = "Unexpected failure of an unknown kind";
inline constexpr const char* unknown_start_failure = "Unexpected failure while starting";

}  // namespace form
