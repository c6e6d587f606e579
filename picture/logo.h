#pragma once
#include "platform/bitmap.h"

namespace orvenit {

// The maker's mark as a 64 x 64 picture: a small plant of our own lines.
platform::Bitmap draw_logo();

// The maker's mark as text, after "Orvenit / " in the window's caption.
inline constexpr const char* makers_mark = "Klíčok";

}  // namespace orvenit
