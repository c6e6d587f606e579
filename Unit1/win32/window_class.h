#pragma once
// What the program's own windows share: a window class with the arrow cursor
// on the form's face colour, the room of the screen a window is on, and a
// dialog's modal loop over its disabled owner.
#include <windows.h>

#include <functional>

namespace win32 {

// Registers the class once (again is a no-op); false when it cannot be.
bool register_window_class(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr);
// The work area of the screen the window is on (most of it, if on several).
RECT work_area(HWND window);
// Disables owner, shows dialog with the focus on focus and handles the
// program's messages until done: take_key first, then the dialog manager's
// keys. A quit met on the way is posted again for the main loop. The caller
// enables the owner again, also when unwinding.
void run_modal(HWND owner, HWND dialog, HWND focus, const bool& done, const std::function<bool(const MSG&)>& take_key);

}  // namespace win32
