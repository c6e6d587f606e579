/*
 * Loads the font on the first call and shares it afterwards.
 */
#include "pismo_obrazu.h"

const platforma::RasterFont& pismo_obrazu() {
    static const platforma::RasterFont pismo(ORVENIT_FONT_REGULAR, 11);
    return pismo;
}
