/*
 * Turns the action table's keys into the text menus show and trims an entry's key array to the
 * places in use. The build stops if the table's order drifts from Action's, because entry()
 * indexes the table by the enumerator's value.
 */
#include "Unit1/form/actions.h"

namespace form {

namespace {

constexpr bool in_action_order() {
    for (std::size_t i = 0; i < action_count; ++i)
        if (std::size_t(actions[i].action) != i) return false;
    return true;
}
static_assert(in_action_order(), "form::actions lists the actions in Action's order");

const char* key_name(Key key) {
    switch (key) {
        case Key::none: break;
        case Key::f5: return "F5";
        case Key::c: return "C";
        case Key::v: return "V";
        case Key::s: return "S";
        case Key::o: return "O";
        case Key::z: return "Z";
        case Key::y: return "Y";
        case Key::g: return "G";
        case Key::r: return "R";
        case Key::plus: return "+";
        case Key::minus: return "-";
        case Key::digit0: return "0";
    }
    return "";
}

}  // namespace

std::string key_text(KeyPress key) {
    if (key.key == Key::none) return {};
    std::string text;
    if (key.modifiers & ctrl) text += "Ctrl+";
    if (key.modifiers & shift) text += "Shift+";
    return text + key_name(key.key);
}

std::span<const KeyPress> keys_of(const ActionEntry& entry) {
    // Counting stops at the first Key::none, so keys must fill the array from the front: redo
    // gives 2, fit_to_frame 0. The span points into the entry, which must outlive it.
    std::size_t n = 0;
    while (n < entry.keys.size() && entry.keys[n].key != Key::none) ++n;
    return {entry.keys.data(), n};
}

}  // namespace form
