#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "cisla.h"
#include "nahodne.h"
#include "parametre.h"
#include "recept.h"
#include "sinusy.h"
#include "canvas.h"

// Origin of the plant frame: plant point (x, y) is picture point
// (stred_x + x, zem_y - y).
extern std::int32_t stred_x;
extern std::int32_t zem_y;

// The scene around the plants: the ground line reaches dosah_zeme either side
// of stred_x, the guide lines stand vodiace_ciary right of it and rise
// vyska_vodiacich above the ground, the captions' cells start popisy_obrazu[i].x
// right of stred_x and odstup_popisov below the ground.
inline constexpr std::int32_t dosah_zeme = 300;
inline constexpr std::int32_t vodiace_ciary[] = {-100, -50, 0, 50, 100};
inline constexpr std::int32_t vyska_vodiacich = 300;
inline constexpr std::int32_t odstup_popisov = 5;
struct PopisObrazu {
    std::int32_t x;
    const char* text;
};
inline constexpr PopisObrazu popisy_obrazu[] = {
    {-115, "Rastl.1"}, {-65, "Rastl.2"}, {-15, "Rastl.3"}, {35, "Rastl.4"}, {85, "Strom 1"}};

// The plant picture: the four growth parameters, the 256 x 256 bitmap and
// everything that draws on it.
class Kresba {
public:
    using Ciara = std::function<void(std::string_view generator, std::int32_t x1, std::int32_t y1,
                                     std::int32_t x2, std::int32_t y2)>;

    static constexpr int rozmer = 256;

    Kresba(const platforma::GlyphSource& pismo, NahodnyZdroj& zdroj, platforma::Color farba_textu);
    Kresba(const Kresba&) = delete;
    Kresba& operator=(const Kresba&) = delete;

    std::int32_t vyska = parametre[0].pociatok;
    std::int32_t linearita = parametre[1].pociatok;
    std::int32_t dlzka = parametre[2].pociatok;
    std::int32_t sub = parametre[3].pociatok;

    // The field of parametre[p].
    std::int32_t& pole(std::size_t p) {
        std::int32_t* const polia[] = {&vyska, &linearita, &dlzka, &sub};
        return *polia[p];
    }

    // One line in plant coordinates, first point drawn and last not.
    void ciara(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The whole picture afresh.
    void kresli();
    // The picture a recipe describes: its values, the random sequence as it
    // stood before it, the outline of a first or a later picture.
    void nakresli(const Recept& recept);
    // The recipe of the last picture drawn.
    Recept recept() const { return posledny_; }

    void rastlina1(std::int32_t x0, std::int32_t y0);
    void rastlina2(std::int32_t x0, std::int32_t y0);
    void rastlina3(std::int32_t x0, std::int32_t y0);
    void rastlina4(std::int32_t x0, std::int32_t y0);
    void strom1(std::int32_t x0, std::int32_t y0);

    const platforma::Bitmap& bitmapa() const { return bitmapa_; }
    platforma::Canvas& platno() { return platno_; }

    // Told of every plant line, with the generator that draws it.
    Ciara pri_ciare;
    // Told once a picture is complete.
    std::function<void()> po_obraze;

private:
    // rastlina1 and rastlina2 differ only in the spread of their branch bases.
    void vlnita_rastlina(std::int32_t x0, std::int32_t y0, Extended rozpatie);
    // rastlina3 and strom1 differ only in where their tips hang.
    template <typename Spicky>
    void nahodna_rastlina(std::int32_t x0, std::int32_t y0, Spicky spicky);
    // Stem values P(0..H) of the sine stem, into stonka_.
    void sinusova_stonka(std::int32_t x0);

    platforma::Bitmap bitmapa_{rozmer, rozmer};
    platforma::Canvas platno_;
    NahodnyZdroj& zdroj_;
    std::string_view generator_;
    std::vector<Extended> stonka_;
    SinusyStupna sin_k_;  // sin(m * stupen)
    VlnaStonky vlna_;
    Recept posledny_;
};
