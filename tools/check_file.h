#pragma once
#include <string>

namespace orvenit {

// What --check says of a file: its recipe drawn again at the file's own
// magnification and compared with it (a PNG every pixel, a contact sheet and
// a GIF every frame, an SVG its drawing).
struct CheckResult {
    enum Status { exact = 0, differs = 1, no_recipe = 2 } status;
    std::string line;  // one line, the file's name and any value it holds quoted
};

CheckResult check_file(const std::string& path);

}  // namespace orvenit
