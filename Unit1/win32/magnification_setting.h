#pragma once
// The picture's magnification as the user chose it last, kept under the
// user's own registry key HKCU\Software\Orvenit for the next start.
#include <string>

namespace win32 {

// 0 when nothing is remembered.
int remembered_magnification();
// Best effort: a choice that cannot be kept is only not there next time.
void remember_magnification(int magnification);
// The save dialog's last folder and format (UTF-8) under the same key, as
// strings; "" when none is remembered or the value is not a string.
std::string remembered_text(const char* name);
void remember_text(const char* name, const std::string& value);

}  // namespace win32
