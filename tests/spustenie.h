#pragma once
// Runs a program and collects its exit status and output.
#include <string>
#include <vector>

struct Vysledok {
    int kod = -1;
    std::string out;
    std::string err;
};

Vysledok spusti(const std::string& program, const std::vector<std::string>& args);
