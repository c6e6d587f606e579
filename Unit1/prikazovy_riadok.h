#pragma once
// What the program is told on its command line: at most a recipe to start
// with. Every other argument, the toolkit's own included, is ignored.
#include <optional>
#include <string>
#include <vector>

#include "recept.h"

struct Prikaz {
    std::optional<Recept> recept;  // --recipe R or --recipe=R; the last one counts
    std::string chyba;             // one line naming what is wrong; empty when nothing is
};

// argumenty: without the program's own name.
Prikaz citaj_prikazovy_riadok(const std::vector<std::string>& argumenty);
