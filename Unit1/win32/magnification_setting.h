#pragma once
// The picture's magnification as the user chose it last, kept under the
// user's own registry key HKCU\Software\Orvenit for the next start.
namespace win32 {

// 0 when nothing is remembered.
int remembered_magnification();
// Best effort: a choice that cannot be kept is only not there next time.
void remember_magnification(int magnification);

}  // namespace win32
