#pragma once
// Every command a person can give the window, whatever toolkit offers it, in
// one table: its menu text, the keys that give it, and where the picture's
// menu lists it. Each window turns the keys into its own with one translator
// (Unit1/qt/keys.cpp, Unit1/win32/keys.cpp) and builds its keys and its menu
// from this table alone. What the commands do is the window's.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "Unit1/form/catalogue.h"

namespace form {

enum class Action {
    new_variation,
    undo,
    redo,
    variations,
    growth,
    copy,
    paste,
    open,
    save,
    // The magnification's: back to ×1 (the ×1 choice carries its key), one
    // larger, one smaller, the frame's size.
    magnify_original,
    magnify_larger,
    magnify_smaller,
    fit_to_frame,
};

// A key as typed: the key cap, not a toolkit's code. A window's translator
// gives every key the toolkit knows under it (the main row's and the
// keypad's "+", the key "+" shares with "=").
enum class Key : std::uint8_t { none, f5, c, v, s, o, z, y, g, r, plus, minus, digit0 };
enum Modifier : std::uint8_t { no_modifier = 0, ctrl = 1, shift = 2 };
struct KeyPress {
    std::uint8_t modifiers = no_modifier;
    Key key = Key::none;
    constexpr bool operator==(const KeyPress&) const = default;
};
// How the menus write a key: "F5", "Ctrl+Shift+Z", "Ctrl++"; "" for none.
std::string key_text(KeyPress key);

// Where a command stands: in the picture's menu (in the table's order, after
// a separator where it says so), in the magnification's submenu, which
// follows the picture's menu, or in no menu (its keys only).
enum class MenuPlace : std::uint8_t { picture_menu, magnification_menu, keys_only };

struct ActionEntry {
    Action action;
    Text text;  // the menu text, from the catalogue (Unit1/form/language.h)
    std::array<KeyPress, 2> keys;
    MenuPlace place;
};

// In Action's order. The menus show each command's first key.
inline constexpr ActionEntry actions[] = {
    {Action::new_variation, Text::new_variation, {{{no_modifier, Key::f5}}}, MenuPlace::picture_menu},
    {Action::undo, Text::undo, {{{ctrl, Key::z}}}, MenuPlace::picture_menu},
    {Action::redo, Text::redo, {{{ctrl | shift, Key::z}, {ctrl, Key::y}}}, MenuPlace::picture_menu},
    {Action::variations, Text::variations, {{{ctrl, Key::g}}}, MenuPlace::picture_menu},
    // After the grid: both look at the picture without changing it.
    {Action::growth, Text::growth, {{{ctrl, Key::r}}}, MenuPlace::picture_menu},
    {Action::copy, Text::copy, {{{ctrl, Key::c}}}, MenuPlace::picture_menu},
    {Action::paste, Text::paste, {{{ctrl, Key::v}}}, MenuPlace::picture_menu},
    {Action::open, Text::open, {{{ctrl, Key::o}}}, MenuPlace::picture_menu},
    {Action::save, Text::save, {{{ctrl, Key::s}}}, MenuPlace::picture_menu},
    {Action::magnify_original, Text::original_size, {{{ctrl, Key::digit0}}}, MenuPlace::magnification_menu},
    {Action::magnify_larger, Text::magnify_larger, {{{ctrl, Key::plus}}}, MenuPlace::magnification_menu},
    {Action::magnify_smaller, Text::magnify_smaller, {{{ctrl, Key::minus}}}, MenuPlace::magnification_menu},
    {Action::fit_to_frame, Text::fit_to_frame, {}, MenuPlace::magnification_menu},
};
inline constexpr std::size_t action_count = std::size(actions);

constexpr const ActionEntry& entry(Action c) { return actions[std::size_t(c)]; }
// The keys a command has, the unused places left out.
std::span<const KeyPress> keys_of(const ActionEntry& entry);

}  // namespace form
