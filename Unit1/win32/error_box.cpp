/*
 * Passes the message through form::error_text and shows it in a modal box, blocking until it is
 * dismissed.
 */
#include "Unit1/win32/error_box.h"

#include "Unit1/form/texts.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;

void show_error(HWND owner, const std::string& message) {
    ::MessageBoxW(owner, utf16(form::error_text(message)).c_str(), L"Orvenit", MB_OK | MB_ICONERROR);
}

}  // namespace win32
