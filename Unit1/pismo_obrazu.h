#pragma once
#include "platforma/raster_font.h"

// The picture's caption font, standing in for 8-point "MS Sans Serif":
// Liberation Sans with a character height of 11 pixels (96 pixels per inch).
// Throws when the font file cannot be loaded.
const platforma::RasterFont& pismo_obrazu();
