/*
 * Builds an SVG document as one string: a recipe is replayed through a Picture, whose callback
 * reports the plant lines, and the result is written as one group after another. The lines are
 * collected in full before any output, because they are then grouped by generator and their end
 * points compared to join the stems. The groups follow the order of drawing, since SVG paints
 * later elements over earlier ones. Lengths are converted to text and back in whole micrometres,
 * so no floating-point rounding enters.
 */
#include "picture/svg.h"

#include <cstdio>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/plant_line.h"
#include "picture/recipe_in_file.h"

namespace orvenit {

namespace {

// The mask keeps 24 bits, so six digits, the '#' and the terminating zero exactly fill the eight
// bytes.
std::string color(platform::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(c & 0xFFFFFFu));
    return text;
}

// The element has no stroke of its own and takes colour and width from the layer group around it.
std::string svg_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    return "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" + std::to_string(x2) +
           "\" y2=\"" + std::to_string(y2) + "\"/>";
}

// An Inkscape layer; pixel (x, y) covers x..x+1, y..y+1, so lines run
// through the centres.
std::string layer(std::string_view id, std::string_view label, std::string_view attributes) {
    // The group is left open here; the caller appends its content and the closing tag.
    return "<g id=\"" + std::string(id) + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" + std::string(label) +
           "\" transform=\"translate(0.5 0.5)\" " + std::string(attributes) + ">\n";
}

// A plant's lines as the generators draw them: for each stem segment, the
// segment, then its two branches. The segments join end to start, so the
// stem is one polyline (a pen lifted once); a stem that did not join would
// stay separate lines.
std::string plant_drawing(const std::vector<const PlantLine*>& lines) {
    std::string stem, branches;
    // A count that is no multiple of three cannot be whole segments with two branches each, so all
    // of it falls back to separate lines.
    bool joined = lines.size() % 3 == 0;
    // Stem segments stand at 0, 3, 6 and so on, each compared with the one three places back. A
    // single gap ends the loop and turns the whole plant into separate lines.
    for (std::size_t i = 3; joined && i < lines.size(); i += 3)
        joined = lines[i]->x1 == lines[i - 3]->x2 && lines[i]->y1 == lines[i - 3]->y2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlantLine& l = *lines[i];
        // With six joined lines, 0 and 3 go into the polyline and 1, 2, 4 and 5 become branch
        // lines.
        if (!joined || i % 3 != 0) {
            branches += svg_line(l.x1, l.y1, l.x2, l.y2) + "\n";
            continue;
        }
        // Appended piece by piece: GCC 12 warns wrongly of a literal added to a temporary.
        if (stem.empty()) (stem = "<polyline points=\"") += std::to_string(l.x1) + "," + std::to_string(l.y1);
        (stem += " ") += std::to_string(l.x2) + "," + std::to_string(l.y2);
    }
    // The stem is empty when the lines did not join or there were none, and then no element was
    // opened.
    if (!stem.empty()) stem += "\"/>\n";
    return stem + branches;
}

}  // namespace

std::string millimetres(std::int64_t um) {
    std::string text = std::to_string(um / 1000);
    if (const std::int64_t rest = um % 1000) {
        // Adding 1000 keeps the leading zeros: 1050 um leaves 50, which gives "1050", then "050",
        // trimmed to "05" for "1.05mm". The rest is not zero here, so trimming stops at a digit
        // before the text runs out.
        std::string fraction = std::to_string(1000 + rest).substr(1);  // three digits
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text + "mm";
}

std::optional<std::int64_t> parse_millimetres(std::string_view text) {
    if (!text.ends_with("mm")) return std::nullopt;
    text.remove_suffix(2);
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Five digits are enough for the largest size, 10000 mm, and keep the sum small. Digits are
    // needed on both sides of a dot, so ".5mm" and "5.mm" are refused.
    if (whole.empty() || whole.size() > 5 ||
        (dot != std::string_view::npos && (fraction.empty() || fraction.size() > 3)))
        return std::nullopt;
    std::int64_t um = 0;
    for (char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        um = um * 10 + (c - '0');
    }
    um *= 1000;
    // The first decimal is worth 100 um, the next 10, the last 1: "67.733" gives 67000 + 700 + 30
    // + 3 = 67733.
    std::int64_t scale = 100;
    for (char c : fraction) {
        if (c < '0' || c > '9') return std::nullopt;
        um += (c - '0') * scale;
        scale /= 10;
    }
    // "0mm" and "99999mm" pass the digit checks and are refused only here.
    if (um < svg_smallest_size_um || um > svg_largest_size_um) return std::nullopt;
    return um;
}

std::string recipe_svg(const Recipe& recipe, std::int64_t size_um) {
    RandomSource source;
    Picture picture(picture_font(), source, platform::clBlack);
    std::vector<PlantLine> lines;  // in picture coordinates
    // Plant coordinates count from the middle and upwards from the ground, while SVG's y grows
    // downwards, hence the subtraction. A y of 10 lands ten pixels above the ground line.
    picture.on_plant_line = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
        lines.push_back({std::string(g), stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2});
    };
    // From here on the list no longer changes, so the pointers and the name reference taken into
    // it below stay valid.
    picture.draw(recipe);

    // The view box stays the same for every size, so size_um scales the print without changing a
    // coordinate.
    const std::string size = millimetres(size_um);
    const std::int64_t width = 2 * stred_x, height = 2 * zem_y;
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"" +
        size + "\" height=\"" + size +
        "\" viewBox=\"0 0 256 256\" shape-rendering=\"crispEdges\">\n"
        "<title>" +
        write_recipe(recipe) +
        "</title>\n"
        "<metadata id=\"" +
        std::string(recipe_keyword) + "\">" + write_carried_line({recipe, std::nullopt, std::nullopt}) +
        "</metadata>\n";
    // The clearing rectangle: black outline on the first picture, blue after.
    svg += layer("frame", "Rám",
                 "fill=\"none\" stroke-width=\"1\" stroke=\"" +
                     color(recipe.first ? platform::clBlack : platform::clBlue) + "\"");
    // The outline runs through pixel centres, so covering n pixels takes a side of n - 1.
    svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width - 1) + "\" height=\"" + std::to_string(height - 1) +
           "\"/>\n</g>\n";
    svg += layer("ground", "Zem", "fill=\"none\" stroke-width=\"1\" stroke=\"" + color(platform::clSilver) + "\"");
    svg += svg_line(stred_x - ground_reach, zem_y, stred_x + ground_reach, zem_y) + "\n";
    for (std::int32_t d : guide_lines) svg += svg_line(stred_x + d, zem_y - guide_height, stred_x + d, zem_y) + "\n";
    svg += "</g>\n";

    // kresli draws the plants from left to right, as the captions stand.
    std::size_t plant = 0;
    // Only the inner loop advances i. Its first test compares a name with itself, so each group
    // holds at least one line and the outer loop must end.
    for (std::size_t i = 0; i < lines.size();) {
        std::vector<const PlantLine*> group;
        const std::string& generator = lines[i].generator;
        for (; i < lines.size() && lines[i].generator == generator; ++i) group.push_back(&lines[i]);
        // Captions are matched by position: the first run of lines takes the first caption. Runs
        // beyond the table are labelled with the generator's name.
        const char* label = plant < std::size(picture_captions) ? picture_captions[plant].text : generator.c_str();
        ++plant;
        svg += layer(
            generator, label,
            "fill=\"none\" stroke-width=\"1\" stroke-linejoin=\"round\" stroke=\"" + color(platform::clBlue) + "\"");
        svg += plant_drawing(group) + "</g>\n";
    }

    // Each caption's cell starts at its x; the baseline lies one ascent below.
    svg +=
        "<g id=\"captions\" inkscape:groupmode=\"layer\" inkscape:label=\"Popisy\" font-family=\"Liberation Sans\" "
        "font-size=\"11px\" fill=\"#000000\">\n";
    for (const PictureCaption& p : picture_captions)
        svg += "<text x=\"" + std::to_string(stred_x + p.x) + "\" y=\"" +
               std::to_string(zem_y + caption_offset + picture_font().ascent()) + "\">" + p.text + "</text>\n";
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace orvenit
