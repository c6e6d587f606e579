#pragma once
// A whole file as the tests read it back.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string precitaj(const std::filesystem::path& cesta) {
    std::ifstream in(cesta, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
