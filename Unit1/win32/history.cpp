// Undo and redo in the Win32 window; their keys and menu items are the
// command table's (Unit1/win32/Unit1.cpp). The rules are the form's
// (Unit1/form/history.h); a press on a slider is told to the history where
// messages are dispatched (Unit1.cpp).
#include <optional>

#include "Unit1/win32/Unit1.h"

namespace win32 {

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
