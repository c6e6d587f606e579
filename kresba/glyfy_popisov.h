#pragma once
#include "glyph_strike.h"

// Liberation Sans Regular at 11 pixels, rendered once by FreeType and written
// out by tools/make_glyph_strike.cpp into glyfy_popisov.cpp.
extern const platforma::StrikeTable glyfy_popisov;
