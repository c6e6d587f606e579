#pragma once
#include <windows.h>

#include "platform/bitmap.h"

namespace win32 {

// A child window that shows a bitmap at the largest whole magnification it
// holds (at least 1), from its top left corner, each pixel a square block.
HWND create_picture_view(HWND parent, const platform::Bitmap* bitmap);
// The bitmap shown; the view repaints.
void set_picture(HWND view, const platform::Bitmap* bitmap);
// The magnification a view of this size shows its bitmap at.
int picture_magnification(int view_width, int view_height, const platform::Bitmap& bitmap);

}  // namespace win32
