#include "picture/svg.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "picture/picture.h"
#include "picture/plant_line.h"
#include "picture/recipe_in_file.h"
#include "picture/picture_font.h"

namespace orvenit {

namespace {

std::string color(platform::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(c & 0xFFFFFFu));
    return text;
}

std::string svg_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" + std::to_string(x2) +
           "\" y2=\"" + std::to_string(y2) + "\"/>";
}

}  // namespace

std::string recipe_svg(const Recipe& recipe) {
    RandomSource source;
    Picture picture(picture_font(), source, platform::clBlack);
    std::vector<PlantLine> lines;  // in picture coordinates
    picture.on_plant_line = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
        lines.push_back({std::string(g), stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2});
    };
    picture.draw(recipe);

    const std::int64_t width = 2 * stred_x, height = 2 * zem_y;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\" "
        "shape-rendering=\"crispEdges\">\n"
        "<title>" +
        write_recipe(recipe) +
        "</title>\n"
        "<metadata id=\"" +
        std::string(recipe_keyword) + "\">" + write_carried_line({recipe, std::nullopt, std::nullopt}) +
        "</metadata>\n"
        // Pixel (x, y) covers x..x+1, y..y+1: lines run through the centres.
        "<g transform=\"translate(0.5 0.5)\" stroke-width=\"1\" fill=\"none\">\n";
    // The clearing rectangle: black outline on the first picture, blue after.
    svg += "<rect id=\"frame\" x=\"0\" y=\"0\" width=\"" + std::to_string(width - 1) + "\" height=\"" +
           std::to_string(height - 1) + "\" fill=\"#ffffff\" stroke=\"" +
           color(recipe.first ? platform::clBlack : platform::clBlue) + "\"/>\n";
    svg += "<g id=\"ground\" stroke=\"" + color(platform::clSilver) + "\">" +
           svg_line(stred_x - ground_reach, zem_y, stred_x + ground_reach, zem_y);
    for (std::int32_t d : guide_lines) svg += svg_line(stred_x + d, zem_y - guide_height, stred_x + d, zem_y);
    svg += "</g>\n";

    std::string_view group;
    for (const PlantLine& c : lines) {
        if (c.generator != group) {
            if (!group.empty()) svg += "</g>\n";
            group = c.generator;
            svg += "<g id=\"" + std::string(group) + "\" stroke=\"" + color(platform::clBlue) + "\">\n";
        }
        svg += svg_line(c.x1, c.y1, c.x2, c.y2) + "\n";
    }
    if (!group.empty()) svg += "</g>\n";
    svg += "</g>\n";

    // Each caption's cell starts at its x; the baseline lies one ascent below.
    svg += "<g id=\"captions\" font-family=\"Liberation Sans\" font-size=\"11px\" fill=\"#000000\">\n";
    for (const PictureCaption& p : picture_captions)
        svg += "<text x=\"" + std::to_string(stred_x + p.x) + "\" y=\"" +
               std::to_string(zem_y + caption_offset + picture_font().ascent()) + "\">" + p.text + "</text>\n";
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace orvenit
