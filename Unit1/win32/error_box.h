#pragma once
#include <windows.h>

#include <string>

namespace win32 {

// An error box captioned "Orvenit" with the message as plain text (after the
// full-stop rule); owner may be null.
void show_error(HWND owner, const std::string& message);

}  // namespace win32
