#pragma once
// Records the plant lines of a picture, the way --lines prints them.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/plant_line.h"

namespace orvenit {
// How a failing test shows a line.
std::ostream& operator<<(std::ostream& os, const PlantLine& c);
}  // namespace orvenit

using orvenit::PlantLine;

class LineLog {
public:
    explicit LineLog(orvenit::Picture& picture);
    std::vector<PlantLine> lines;
    std::vector<PlantLine> of_generator(const std::string& name) const;
};

// "rastlina1 -99 0 -99 7" lines, one per line of text.
std::vector<PlantLine> read_lines(const std::string& text);
