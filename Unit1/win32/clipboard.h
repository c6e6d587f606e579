#pragma once
#include <windows.h>

#include <string>

#include "raster/bitmap.h"

namespace win32 {

// The bitmap (CF_DIB) and a text (CF_UNICODETEXT) on the clipboard together;
// throws std::runtime_error when the clipboard is not available.
void copy_to_clipboard(HWND owner, const platform::Bitmap& bitmap, const std::string& text);
// The clipboard's text in UTF-8; empty when it holds none.
std::string clipboard_text(HWND owner);

}  // namespace win32
