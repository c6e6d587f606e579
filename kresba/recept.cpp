/*
 * Writes a recipe as one line of dot-separated text and reads such a line back. Reading splits at
 * the dots, checks the prefix, then the number of fields, then each field in turn, and stops at
 * the first failure with a message quoting the text. Each number has one accepted spelling, so a
 * line that reads successfully is written back unchanged.
 */
#include "recept.h"

#include <charconv>
#include <vector>

#include "parametre.h"
#include "quote.h"

namespace {

// Indexed in step with parametre by both the writer and the reader, so the order must match it.
constexpr char kluce[] = {'v', 'l', 'd', 's', 'r', 'f'};

// Empty text gives one empty piece, so casti[0] exists for the caller. The pieces are views into
// text and last only as long as its characters.
std::vector<std::string_view> rozdel(std::string_view text) {
    std::vector<std::string_view> casti;
    std::size_t od = 0;
    while (true) {
        const std::size_t bodka = text.find('.', od);
        casti.push_back(text.substr(od, bodka == std::string_view::npos ? std::string_view::npos : bodka - od));
        if (bodka == std::string_view::npos) return casti;
        od = bodka + 1;
    }
}

// Decimal without a plus sign, leading zeros or "-0".
template <typename T>
std::optional<T> cele_cislo(std::string_view text) {
    const std::string_view cifry = text.starts_with('-') ? text.substr(1) : text;
    // cifry differs from text only after a minus, so 0 passes while -0 and 007 fail.
    if (cifry.empty() || (cifry.size() > 1 && cifry[0] == '0') || (cifry != text && cifry == "0")) return std::nullopt;
    T hodnota{};
    const auto [koniec, chyba] = std::from_chars(text.data(), text.data() + text.size(), hodnota);
    // Parsing stops at the first unusable character: 12x yields 12 but leaves koniec short of the
    // end.
    if (chyba != std::errc() || koniec != text.data() + text.size()) return std::nullopt;
    return hodnota;
}

}  // namespace

// Ranges are not checked here; citaj_recept refuses text made from values outside them.
std::string zapis_recept(const Recept& r) {
    std::string text(predpona_receptu);
    for (std::size_t p = 0; p < parametre.size(); ++p) {
        text += '.';
        text += kluce[p];
        text += std::to_string(r.hodnoty[p]);
    }
    text += ".r";
    text += std::to_string(r.pred);
    text += r.prvy ? ".f1" : ".f0";
    return text;
}

CitanyRecept citaj_recept(std::string_view text) {
    const auto chyba = [&](const std::string& co) { return CitanyRecept{std::nullopt, "recipe " + platforma::quoted(text) + ": " + co}; };
    const std::vector<std::string_view> casti = rozdel(text);
    if (casti[0] != predpona_receptu) {
        if (casti[0].starts_with("orv")) return chyba("format " + platforma::quoted(casti[0]) + " is not supported (this program reads orv1)");
        return chyba("does not start with orv1.");
    }
    // The fixed indexes below, up to casti[6], rely on this count.
    if (casti.size() != 7) return chyba("has " + std::to_string(casti.size()) + " dot-separated fields, expected 7 (orv1.vN.lN.dN.sN.rN.fN)");

    Recept r;
    for (std::size_t p = 0; p < parametre.size(); ++p) {
        const std::string_view cast = casti[p + 1];
        const Parameter& par = parametre[p];
        const auto hodnota = cast.size() > 1 && cast[0] == kluce[p] ? cele_cislo<std::int32_t>(cast.substr(1)) : std::nullopt;
        // Fields are counted from 1 with the prefix first, so p = 0 is reported as field 2.
        if (!hodnota || *hodnota < par.min || *hodnota > par.max)
            return chyba("field " + std::to_string(p + 2) + " must be " + kluce[p] + " with " + std::string(par.meno) +
                         " from " + std::to_string(par.min) + " to " + std::to_string(par.max) + ", got " +
                         platforma::quoted(cast));
        r.hodnoty[p] = *hodnota;
    }
    const std::string_view pred = casti[5];
    const auto pocet = pred.size() > 1 && pred[0] == 'r' && pred[1] != '-' ? cele_cislo<std::uint64_t>(pred.substr(1)) : std::nullopt;
    if (!pocet) return chyba("field 6 must be r with the random values drawn before, 0 to 18446744073709551615, got " + platforma::quoted(pred));
    r.pred = *pocet;
    const std::string_view prvy = casti[6];
    if (prvy != "f0" && prvy != "f1") return chyba("field 7 must be f0 (a later picture) or f1 (the first), got " + platforma::quoted(prvy));
    r.prvy = prvy == "f1";
    return {r, {}};
}
