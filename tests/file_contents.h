#pragma once
// A whole file as the tests read it back.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string read_back(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
