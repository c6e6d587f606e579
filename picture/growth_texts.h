#pragma once
// Every word the construction of a picture says of its steps, in one place:
// the renderer's --explain and both windows' "Ako rastie…" show the same
// text. UTF-8, Slovak, like the captions.
#include <string_view>

namespace orvenit::growth_texts {

inline constexpr std::string_view clearing = "Čistiaci obdĺžnik";
inline constexpr std::string_view outline_black = "obrys čierny";
inline constexpr std::string_view outline_blue = "obrys modrý";
inline constexpr std::string_view ground = "Čiara zeme";
inline constexpr std::string_view silver = "strieborná";
inline constexpr std::string_view guide = "Vodiaca čiara";
inline constexpr std::string_view caption = "Popis";
inline constexpr std::string_view segment = "článok";  // "článok 4 z 10"
inline constexpr std::string_view of = "z";
inline constexpr std::string_view stem = "stonka";
inline constexpr std::string_view first_branch = "prvá vetva";
inline constexpr std::string_view second_branch = "druhá vetva";
inline constexpr std::string_view no_value_drawn = "bez ťahu";  // nahodne(0) draws nothing
inline constexpr std::string_view random_function = "nahodne";
inline constexpr char decimal_separator = ',';
inline constexpr std::string_view minus = "\u2212";
inline constexpr std::string_view arrow = " \u2192 ";
inline constexpr std::string_view between = " \u00b7 ";
inline constexpr std::string_view open_quote = "\u201e", close_quote = "\u201c";

}  // namespace orvenit::growth_texts
