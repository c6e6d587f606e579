#pragma once
#include <windows.h>

#include <span>
#include <string>

#include "raster/bitmap.h"

namespace win32 {

// The bitmap (CF_DIB), the same picture as a PNG file (the registered "PNG"
// format, which keeps the recipe the PNG carries) and a text
// (CF_UNICODETEXT) on the clipboard together; throws std::runtime_error when
// the clipboard is not available.
void copy_to_clipboard(HWND owner, const platform::Bitmap& bitmap, std::span<const unsigned char> png,
                       const std::string& text);
// The clipboard's text in UTF-8; empty when it holds none.
std::string clipboard_text(HWND owner);

}  // namespace win32
