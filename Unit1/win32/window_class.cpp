/*
 * Registers window classes, finds a monitor's work area, and pumps messages for a modal dialog
 * until a caller's flag or a quit ends the loop.
 */
#include "Unit1/win32/window_class.h"

namespace win32 {

bool register_window_class(const wchar_t* name, WNDPROC procedure, HICON icon) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.hInstance = ::GetModuleHandleW(nullptr);
    // A name already registered keeps its first procedure and icon; those passed now are ignored.
    if (::GetClassInfoExW(c.hInstance, name, &c)) return true;
    c.lpfnWndProc = procedure;
    c.hIcon = icon;
    c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    c.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    c.lpszClassName = name;
    return ::RegisterClassExW(&c) != 0;
}

RECT work_area(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

void run_modal(HWND owner, HWND dialog, HWND focus, const bool& done, const std::function<bool(const MSG&)>& take_key) {
    ::EnableWindow(owner, FALSE);
    ::ShowWindow(dialog, SW_SHOW);
    ::SetFocus(focus);
    MSG message;
    // done is a reference: code run while a message is handled sets it, and it is read again
    // before the next wait.
    while (!done) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the quit is for the main loop.
            if (got == 0) ::PostQuitMessage(int(message.wParam));
            break;
        }
        // IsDialogMessageW dispatches what it handles itself, so a message taken here must not be
        // dispatched again below.
        if (take_key(message) || ::IsDialogMessageW(dialog, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace win32
