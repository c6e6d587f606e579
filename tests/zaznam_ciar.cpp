/*
 * Gathers plant lines, drawn by a Kresba or read from text, into Ciara values that tests can
 * compare and print.
 */
#include "zaznam_ciar.h"

#include <sstream>

std::ostream& operator<<(std::ostream& os, const Ciara& c) {
    return os << c.generator << " (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
}

ZaznamCiar::ZaznamCiar(Kresba& kresba) {
    // The callback holds this, so the recorder must stay at its address while kresba can still
    // call pri_ciare.
    kresba.pri_ciare = [this](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2) { ciary.push_back({std::string(g), x1, y1, x2, y2}); };
}

std::vector<Ciara> ZaznamCiar::generatora(const std::string& meno) const {
    std::vector<Ciara> out;
    for (const Ciara& c : ciary)
        if (c.generator == meno) out.push_back(c);
    return out;
}

// Reading stops at the first incomplete or malformed record and keeps those before it.
std::vector<Ciara> citaj_ciary(const std::string& text) {
    std::vector<Ciara> out;
    std::istringstream in(text);
    Ciara c;
    while (in >> c.generator >> c.x1 >> c.y1 >> c.x2 >> c.y2) out.push_back(c);
    return out;
}
