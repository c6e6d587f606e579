#pragma once
#include <windows.h>

#include "raster/bitmap.h"

namespace win32 {

// A child window that shows a bitmap from its top left corner at a whole
// magnification, each pixel a square block; the rest of the view is the
// form's face colour. The magnification is the one set, or else the largest
// the view holds (at least 1).
HWND create_picture_view(HWND parent, const platform::Bitmap* bitmap);
// The bitmap shown; the view repaints.
void set_picture(HWND view, const platform::Bitmap* bitmap);
// 0: the largest the view holds. The view repaints.
void set_magnification(HWND view, int magnification);
// The magnification the view shows its bitmap at.
int picture_magnification(HWND view);
// bitmap with its top left at (left, top), each pixel a magnification x
// magnification block, never blended: what every view of a picture paints.
void draw_magnified(HDC dc, const platform::Bitmap& bitmap, int left, int top, int magnification);

}  // namespace win32
