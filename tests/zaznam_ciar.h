#pragma once
// Records the plant lines of a picture, the way --lines prints them.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "kresba.h"

struct Ciara {
    std::string generator;
    std::int32_t x1, y1, x2, y2;
    bool operator==(const Ciara&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Ciara& c);

class ZaznamCiar {
public:
    explicit ZaznamCiar(Kresba& kresba);
    std::vector<Ciara> ciary;
    std::vector<Ciara> generatora(const std::string& meno) const;
};

// "rastlina1 -99 0 -99 7" lines, one per line of text.
std::vector<Ciara> citaj_ciary(const std::string& text);
