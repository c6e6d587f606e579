/*
 * Packs commands, magnifications and languages into one space of WM_COMMAND numbers and unpacks
 * them again. Each kind starts at its own base, so the range tests tell them apart; command_of_id
 * and language_of_id do not check their argument and rely on such a test first. The accelerator
 * table is filled with the same command identifiers, so a key gives the number command_id gives.
 */
#include "Unit1/win32/keys.h"

#include "Unit1/form/language.h"

namespace win32 {

namespace {

// At most a hundred actions fit here: one more would take 200 and run into the choices.
constexpr int first_command = 100;
constexpr int first_choice = 200;  // + a magnification
constexpr int largest_choice = 99;
constexpr int first_language = 300;  // the system's; + 1 + a language

}  // namespace

WORD command_id(form::Action command) { return WORD(first_command + int(command)); }
bool is_command_id(int id) { return id >= first_command && id < first_command + int(form::action_count); }
form::Action command_of_id(int id) { return form::Action(id - first_command); }
WORD choice_command(int magnification) { return WORD(first_choice + magnification); }
int choice_of_id(int id) { return id > first_choice && id <= first_choice + largest_choice ? id - first_choice : 0; }

WORD language_command(std::optional<std::size_t> language) {
    return WORD(first_language + (language ? int(*language) + 1 : 0));
}
bool is_language_id(int id) { return id >= first_language && id <= first_language + int(form::language_count); }
// 300 gives none, 301 language 0, 302 language 1.
std::optional<std::size_t> language_of_id(int id) {
    if (id == first_language) return std::nullopt;
    return std::size_t(id - first_language - 1);
}

void add_accelerators(std::vector<ACCEL>& table, form::KeyPress key, WORD command) {
    // With FVIRTKEY the letters and digits below are virtual-key codes; without it they would be
    // matched as typed characters.
    BYTE modifiers = FVIRTKEY;
    if (key.modifiers & form::ctrl) modifiers |= FCONTROL;
    if (key.modifiers & form::shift) modifiers |= FSHIFT;
    const auto add = [&](WORD virtual_key, BYTE more = 0) {
        table.push_back({BYTE(modifiers | more), virtual_key, command});
    };
    switch (key.key) {
        case form::Key::none: break;
        case form::Key::f5: add(VK_F5); break;
        case form::Key::c: add('C'); break;
        case form::Key::v: add('V'); break;
        case form::Key::s: add('S'); break;
        case form::Key::o: add('O'); break;
        case form::Key::z: add('Z'); break;
        case form::Key::y: add('Y'); break;
        case form::Key::g: add('G'); break;
        case form::Key::r: add('R'); break;
        case form::Key::plus:
            // With or without Shift, as keyboards put "+", and the keypad's.
            add(VK_OEM_PLUS);
            // When the key itself asks for Shift, the entry above already has it, and this one
            // would be a duplicate.
            if (!(modifiers & FSHIFT)) add(VK_OEM_PLUS, FSHIFT);
            add(VK_ADD);
            break;
        case form::Key::minus:
            add(VK_OEM_MINUS);
            add(VK_SUBTRACT);
            break;
        case form::Key::digit0:
            add('0');
            add(VK_NUMPAD0);
            break;
    }
}

std::vector<ACCEL> accelerators() {
    std::vector<ACCEL> table;
    for (const form::ActionEntry& command : form::actions)
        for (const form::KeyPress& key : form::keys_of(command))
            add_accelerators(table, key, command_id(command.action));
    return table;
}

}  // namespace win32
