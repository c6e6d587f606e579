#pragma once
// A whole file as the tests read it back, as text or bytes, and bytes
// written as a whole file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string read_back(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<unsigned char> bytes_of(const std::filesystem::path& path) {
    const std::string text = read_back(path);
    return std::vector<unsigned char>(text.begin(), text.end());
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
