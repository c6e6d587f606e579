#pragma once
// Records the plant lines of a picture, the way --lines prints them.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "picture/picture.h"

struct PlantLine {
    std::string generator;
    std::int32_t x1, y1, x2, y2;
    bool operator==(const PlantLine&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PlantLine& c);

class LineLog {
public:
    explicit LineLog(orvenit::Picture& picture);
    std::vector<PlantLine> lines;
    std::vector<PlantLine> of_generator(const std::string& name) const;
};

// "rastlina1 -99 0 -99 7" lines, one per line of text.
std::vector<PlantLine> read_lines(const std::string& text);
