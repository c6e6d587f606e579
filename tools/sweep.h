#pragma once
#include <functional>
#include <string>

#include "picture/picture.h"
#include "picture/recipe_in_file.h"
#include "raster/bitmap.h"
#include "tools/contact_sheet.h"

namespace orvenit {

// The slider moved to each value of the sweep in turn; each frame is handed
// to use, with its caption ("sub = 40"), as soon as it is drawn.
void sweep(Picture& picture, const Sweep& s,
           const std::function<void(const platform::Bitmap& frame, const std::string& caption)>& use);

// The contact sheet of the sweep from the picture as it stands, made a band
// at a time: each of its rows (sheet.width() pixels, not magnified) handed
// to row as soon as it is made, top to bottom.
void draw_contact_sheet(Picture& picture, const Sweep& s, const ContactSheet& sheet, int frames,
                        const std::function<void(const platform::Color* pixels)>& row);

}  // namespace orvenit
