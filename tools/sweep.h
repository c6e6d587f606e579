#pragma once
#include <functional>
#include <string>

#include "picture/construction.h"
#include "picture/picture.h"
#include "picture/recipe_in_file.h"
#include "raster/bitmap.h"
#include "tools/contact_sheet.h"

namespace orvenit {

// The slider moved to each value of the sweep in turn; each frame is handed
// to use, with its caption ("sub = 40"), as soon as it is drawn.
void sweep(Picture& picture, const Sweep& s,
           const std::function<void(const platform::Bitmap& frame, const std::string& caption)>& use);

// The next count variations of the picture: variation k is the picture k
// redraws with the same values give, as k presses of the window's F5 do;
// each handed to use with its caption ("3") as soon as it is drawn.
void variations(Picture& picture, int count,
                const std::function<void(const platform::Bitmap& frame, const std::string& caption)>& use);

// The construction's frames of the given kind, in order: each the canvas
// after its step, handed to use with its caption, the step's number ("12").
void growth(Construction& construction, GrowthFrames frames,
            const std::function<void(const platform::Bitmap& frame, const std::string& caption)>& use);

// The contact sheet of the sweep (or of count variations) from the picture
// as it stands, made a band at a time: each of its rows (sheet.width()
// pixels, not magnified) handed to row as soon as it is made, top to bottom.
void draw_contact_sheet(Picture& picture, const Sweep& s, const ContactSheet& sheet, int frames,
                        const std::function<void(const platform::Color* pixels)>& row);
void draw_variations_sheet(Picture& picture, int count, const ContactSheet& sheet,
                           const std::function<void(const platform::Color* pixels)>& row);
void draw_growth_sheet(Construction& construction, GrowthFrames frames, const ContactSheet& sheet,
                       const std::function<void(const platform::Color* pixels)>& row);

}  // namespace orvenit
