#include "pismo_obrazu.h"

#include "fonts.h"

const platforma::RasterFont& pismo_obrazu() {
    static const platforma::RasterFont pismo("Liberation Sans", platforma::liberation_sans_regular_data(), 11);
    return pismo;
}
