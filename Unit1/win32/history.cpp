// Undo and redo in the Win32 window: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in the
// accelerator table, so they work whichever control has the focus, and
// "Späť" and "Znova" in the picture's menu, greyed when there is nothing to
// go to. The rules are the form's (Unit1/form/history.h); a press on a
// slider is told to the history where messages are dispatched (Unit1.cpp).
#include <optional>
#include <string>

#include "Unit1/win32/Unit1.h"
#include "system/wide_text.h"

namespace win32 {

namespace {

// Command identifiers beside the actions' (100...) and the magnification's (200...).
constexpr int undo_command = 400, redo_command = 401;

std::string menu_text(const form::HistoryCommand& command) { return std::string(command.text) + '\t' + command.key; }

}  // namespace

void TForm1::add_history_keys(std::vector<ACCEL>& table) const {
    table.push_back({FVIRTKEY | FCONTROL, 'Z', undo_command});
    table.push_back({FVIRTKEY | FCONTROL | FSHIFT, 'Z', redo_command});
    table.push_back({FVIRTKEY | FCONTROL, 'Y', redo_command});
}

void TForm1::append_history_items(HMENU menu) {
    menu_items_.append(menu, MF_STRING | (history_.can_undo() ? 0 : MF_GRAYED), undo_command,
                       menu_text(form::undo_command));
    menu_items_.append(menu, MF_STRING | (history_.can_redo() ? 0 : MF_GRAYED), redo_command,
                       menu_text(form::redo_command));
}

bool TForm1::run_history_command(int command) {
    if (command == undo_command) {
        run_handler([this] { undo(); });
    } else if (command == redo_command) {
        run_handler([this] { redo(); });
    } else {
        return false;
    }
    return true;
}

void TForm1::record_picture() { history_.record(recipe()); }

// The menus read the history when they open, so nothing else is to be told.
void TForm1::start_history_here() { history_.start_here(); }

void TForm1::undo() {
    // Drawn as a pasted recipe is; the history knows the picture as its current one.
    if (const std::optional<orvenit::Recipe> before = history_.undo()) show_recipe(*before);
}

void TForm1::redo() {
    if (const std::optional<orvenit::Recipe> after = history_.redo()) show_recipe(*after);
}

}  // namespace win32
