#pragma once
// The words of "Ako rastie…", the view of how the picture grows, in one
// place: its menu item and key, its title and its controls. What it says of
// each step is the core's (picture/growth_texts.h), the renderer's --explain
// says the same.
namespace form::growth_texts {

inline constexpr const char* menu_text = "Ako rastie…";
inline constexpr const char* key = "Ctrl+R";
inline constexpr const char* title = "Ako rastie";
inline constexpr const char* play = "Prehrať";
inline constexpr const char* pause = "Pozastaviť";
inline constexpr const char* speed = "Rýchlosť:";
inline constexpr const char* scrubber = "Krok";
inline constexpr const char* close = "Zavrieť";
// Before the first drawing.
inline constexpr const char* empty_canvas = "Prázdne plátno: nič ešte nie je nakreslené";
// "Krok 12 zo 162", "Krok 3 z 42": "zo" before a number said with s or z.
const char* step_of(unsigned long long count);

}  // namespace form::growth_texts
