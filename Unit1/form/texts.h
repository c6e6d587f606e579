#pragma once
// The window's own texts, whatever toolkit shows them: its caption, the
// title label, the picture's name for a screen reader, and the error boxes'.
// The sliders' captions are in sliders.h, the commands' in actions.h.
#include <string>

namespace form {

// The window's caption: "Orvenit / " and the maker's mark.
std::string window_title();
inline constexpr const char* title_text = "Tvorba rastlín pomocou L-systémov";
inline constexpr const char* picture_name = "Obrázok rastlín";

// The text an error box shows for a message: one line, its control,
// reordering and invisible characters escaped as platform::quoted escapes
// them (whatever it echoes unquoted), and a full stop added when the last
// character sorts after '.'.
std::string error_text(const std::string& message);
inline constexpr const char* unknown_failure = "Unexpected failure of an unknown kind";
inline constexpr const char* unknown_start_failure = "Unexpected failure while starting";
inline constexpr const char* bad_argument = "Chybný argument: ";

}  // namespace form
