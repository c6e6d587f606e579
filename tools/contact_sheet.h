#pragma once
#include <string>
#include <vector>

#include "platform/bitmap.h"

// Frames in a grid of the given number of columns on a white sheet, each with
// its caption centred below it, in the picture's caption font.
platform::Bitmap contact_sheet(const std::vector<platform::Bitmap>& frames, const std::vector<std::string>& captions,
                                int columns);
