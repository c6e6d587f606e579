// The picture core for the page: the same Kresba the window draws through,
// driven from JavaScript one call per slider change.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "kresba.h"
#include "parametre.h"
#include "pismo_obrazu.h"
#include "recept.h"
#include "svg_obrazu.h"

namespace {

Kresba& kresba() {
    static Kresba k(pismo_obrazu(), programovy_zdroj(), platforma::clBlack);
    return k;
}

std::string& text() {
    static std::string t;
    return t;
}

}  // namespace

extern "C" {

// The first picture, as the window draws it at start.
EMSCRIPTEN_KEEPALIVE void orvenit_start() { kresba().kresli(); }

// The parameter table, so that the page's sliders take their names, ranges
// and captions from the same place as the window's.
EMSCRIPTEN_KEEPALIVE int orvenit_pocet_parametrov() { return int(parametre.size()); }
EMSCRIPTEN_KEEPALIVE const char* orvenit_meno(int p) { return parametre[std::size_t(p)].meno.data(); }
EMSCRIPTEN_KEEPALIVE const char* orvenit_predpona(int p) { return parametre[std::size_t(p)].predpona.data(); }
EMSCRIPTEN_KEEPALIVE int orvenit_min(int p) { return parametre[std::size_t(p)].min; }
EMSCRIPTEN_KEEPALIVE int orvenit_max(int p) { return parametre[std::size_t(p)].max; }

EMSCRIPTEN_KEEPALIVE int orvenit_hodnota(int p) { return kresba().pole(std::size_t(p)); }

// A slider moved: a redraw only when the value really changed, as the
// window's handler is only called then. Returns 1 when it redrew.
EMSCRIPTEN_KEEPALIVE int orvenit_nastav(int p, int hodnota) {
    std::int32_t& pole = kresba().pole(std::size_t(p));
    if (pole == hodnota) return 0;
    pole = hodnota;
    kresba().kresli();
    return 1;
}

EMSCRIPTEN_KEEPALIVE void orvenit_znova() { kresba().kresli(); }

// 0xFFRRGGBB pixels, 256 x 256, row by row.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* orvenit_pixely() { return kresba().bitmapa().data(); }

EMSCRIPTEN_KEEPALIVE const char* orvenit_recept() {
    text() = zapis_recept(kresba().recept());
    return text().c_str();
}

// Draws what the recipe describes; returns "" or the reason it was refused.
EMSCRIPTEN_KEEPALIVE const char* orvenit_nacitaj(const char* recept) {
    const CitanyRecept citany = citaj_recept(recept);
    if (citany.recept) kresba().nakresli(*citany.recept);
    text() = citany.chyba;
    return text().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* orvenit_svg() {
    text() = svg_receptu(kresba().recept());
    return text().c_str();
}

}  // extern "C"
