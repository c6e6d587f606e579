/*
 * Serves one shared caption font built from the glyph table.
 */
#include "pismo_obrazu.h"

#include "glyfy_popisov.h"

const platforma::GlyphStrike& pismo_obrazu() {
    // Constructed on the first call; later calls reuse it.
    static const platforma::GlyphStrike pismo(glyfy_popisov);
    return pismo;
}
