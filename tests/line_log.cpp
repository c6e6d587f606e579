/*
 * Collects the plant lines a picture reports while it draws, and reads the same lines from text,
 * so that a drawing can be compared with expected output line by line.
 */
#include "tests/line_log.h"

#include <sstream>

using namespace orvenit;

std::ostream& orvenit::operator<<(std::ostream& os, const PlantLine& c) {
    return os << c.generator << " (" << c.x1 << ", " << c.y1 << ")-(" << c.x2 << ", " << c.y2 << ")";
}

LineLog::LineLog(Picture& picture) {
    // The callback holds this log's address, so the log must stay where it was made for as long as
    // the picture draws.
    picture.on_plant_line = [this](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2) { lines.push_back({std::string(g), x1, y1, x2, y2}); };
}

std::vector<PlantLine> LineLog::of_generator(const std::string& name) const {
    std::vector<PlantLine> out;
    for (const PlantLine& c : lines)
        if (c.generator == name) out.push_back(c);
    return out;
}

std::vector<PlantLine> read_lines(const std::string& text) {
    std::vector<PlantLine> out;
    std::istringstream in(text);
    PlantLine c;
    while (in >> c.generator >> c.x1 >> c.y1 >> c.x2 >> c.y2) out.push_back(c);
    return out;
}
