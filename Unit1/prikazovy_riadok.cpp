/*
 * Looks for --recipe in both its spellings and parses each value with citaj_recept, stopping at
 * the first error.
 */
#include "prikazovy_riadok.h"

#include <string_view>

Prikaz citaj_prikazovy_riadok(const std::vector<std::string>& argumenty) {
    constexpr std::string_view volba = "--recipe";
    Prikaz prikaz;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        const std::string_view argument = argumenty[i];
        std::string_view text;
        if (argument == volba) {
            if (i + 1 == argumenty.size())
                return {std::nullopt, "--recipe needs a recipe, such as orv1.v10.l5.d2.s0.r0.f1"};
            // Steps over the value, so it is never itself taken for an option.
            text = argumenty[++i];
        } else if (argument.starts_with(volba) && argument.size() > volba.size() && argument[volba.size()] == '=') {
            text = argument.substr(volba.size() + 1);
        } else {
            continue;
        }
        const CitanyRecept citany = citaj_recept(text);
        // An error returns no recipe at all, even when an earlier --recipe was read well.
        if (!citany.recept) return {std::nullopt, "--recipe: " + citany.chyba};
        prikaz.recept = citany.recept;
    }
    return prikaz;
}
