#pragma once
// The one translation of the commands' typed keys (Unit1/form/actions.h)
// into Win32's: every virtual key and modifier set Windows reports for a
// key, as accelerator-table entries giving a command identifier.
#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "Unit1/form/actions.h"

namespace win32 {

// What WM_COMMAND carries for a command of the table, and back; the
// magnification's choices ×1..×N have identifiers of their own (choice_command).
WORD command_id(form::Action command);
// Whether an identifier is a command of the table, and which.
bool is_command_id(int id);
form::Action command_of_id(int id);
WORD choice_command(int magnification);
// The magnification a choice's identifier names; 0 for none.
int choice_of_id(int id);

// The language menu's choices: none for the system's languages, else a
// language of the catalogue (Unit1/form/language.h).
WORD language_command(std::optional<std::size_t> language);
bool is_language_id(int id);
std::optional<std::size_t> language_of_id(int id);

void add_accelerators(std::vector<ACCEL>& table, form::KeyPress key, WORD command);
// The accelerator table of every command in the table.
std::vector<ACCEL> accelerators();

}  // namespace win32
