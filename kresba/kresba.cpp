#include "kresba.h"

#include <array>
#include <iterator>

std::int32_t stred_x = 128;
std::int32_t zem_y = 230;

Kresba::Kresba(const platforma::GlyphSource& pismo, NahodnyZdroj& zdroj, platforma::Color farba_textu)
    : platno_(bitmapa_, pismo, farba_textu), zdroj_(zdroj) {}

void Kresba::ciara(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (pri_ciare) pri_ciare(generator_, x1, y1, x2, y2);
    platno_.move_to(stred_x + x1, zem_y - y1);
    platno_.line_to(stred_x + x2, zem_y - y2);
}

void Kresba::kresli() {
    // What decides this picture besides the values: where the random sequence
    // stands, and whether the pen is still the first picture's black.
    posledny_ = Recept{{vyska, linearita, dlzka, sub}, zdroj_.pocet(), platno_.pen.color == platforma::clBlack};

    // The clearing rectangle uses whatever pen the last picture left: black
    // only the very first time, blue ever after. It is 460 rows high, so the
    // bottom row has no outline.
    platno_.rectangle(0, 0, 2 * stred_x, 2 * zem_y);

    platno_.pen.color = platforma::clSilver;
    platno_.move_to(stred_x - dosah_zeme, zem_y);
    platno_.line_to(stred_x + dosah_zeme, zem_y);
    // The guides together, a row at a time: the same pixels as one line
    // after another, in a fraction of the time.
    std::array<int, std::size(vodiace_ciary)> vodiace;
    for (std::size_t i = 0; i < vodiace.size(); ++i) vodiace[i] = stred_x + vodiace_ciary[i];
    platno_.vertical_lines(vodiace, zem_y - vyska_vodiacich, zem_y);

    platno_.pen.color = platforma::clBlue;
    rastlina1(-100, 0);
    rastlina2(-50, 0);
    rastlina3(0, 0);
    rastlina4(50, 0);
    strom1(100, 0);

    for (const PopisObrazu& p : popisy_obrazu) platno_.text_out(stred_x + p.x, zem_y + odstup_popisov, p.text);
    if (po_obraze) po_obraze();
}

void Kresba::nakresli(const Recept& recept) {
    for (std::size_t p = 0; p < parametre.size(); ++p) pole(p) = recept.hodnoty[p];
    zdroj_ = NahodnyZdroj::po(recept.pred);
    platno_.pen.color = recept.prvy ? platforma::clBlack : platforma::clBlue;
    kresli();
}
