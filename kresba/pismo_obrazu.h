#pragma once
#include "raster_font.h"

// The picture's caption font, standing in for 8-point "MS Sans Serif":
// Liberation Sans with a character height of 11 pixels (96 pixels per inch).
// Throws when the font engine cannot load it.
const platforma::RasterFont& pismo_obrazu();
