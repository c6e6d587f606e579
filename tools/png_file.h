#pragma once
#include <string>

#include "platforma/bitmap.h"

// Writes the bitmap as a PNG, magnified scale times (nearest neighbour).
// The file appears whole or not at all; on failure error says why.
bool write_png(const platforma::Bitmap& bitmap, int scale, const std::string& path, std::string& error);
