#include "picture/svg.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/plant_line.h"
#include "picture/recipe_in_file.h"
#include "raster/line_steps.h"

namespace orvenit {

namespace {

// The mask keeps 24 bits, so six digits, the '#' and the terminating zero exactly fill the eight
// bytes.
std::string color(platform::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(c & 0xFFFFFFu));
    return text;
}

// A coordinate num / den (den > 0) to three decimals at most, rounded half up.
std::string decimal(std::int64_t num, std::int64_t den) {
    const std::int64_t doubled = 2000 * num + den, twice = 2 * den;
    std::int64_t thousandths = doubled / twice - (doubled % twice < 0 ? 1 : 0);
    std::string text = thousandths < 0 ? "-" : "";
    if (thousandths < 0) thousandths = -thousandths;
    text += std::to_string(thousandths / 1000);
    if (const std::int64_t rest = thousandths % 1000) {
        std::string fraction = std::to_string(1000 + rest).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text;
}

// A line in picture coordinates as the picture shows it: cut where its
// pixels leave the picture, by the canvas's own rule, at the point of the
// ideal line at the first and the last step drawn. An end inside the picture
// stays the line's own end (the last point, never drawn, where the next
// segment of a polyline starts).
struct Piece {
    std::string x1, y1, x2, y2;
    bool start_kept, end_kept;
};

std::optional<Piece> shown(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    constexpr std::int32_t side = 2 * stred_x;
    const auto run = platform::visible_steps(x1, y1, x2, y2, side, side);
    if (!run) return std::nullopt;
    const bool start_kept = run->first == 0;
    const bool end_kept = run->last == run->steps - 1 && x2 >= 0 && x2 < side && y2 >= 0 && y2 < side;
    const auto at = [&](std::int64_t t, std::string& x, std::string& y) {
        const platform::StepPoint p = platform::step_point(x1, y1, x2, y2, run->steps, t);
        x = decimal(p.x_num, run->steps);
        y = decimal(p.y_num, run->steps);
    };
    Piece piece{{}, {}, {}, {}, start_kept, end_kept};
    at(run->first, piece.x1, piece.y1);
    at(end_kept ? run->steps : run->last, piece.x2, piece.y2);
    return piece;
}

std::string svg_line(const Piece& p) {
    return "<line x1=\"" + p.x1 + "\" y1=\"" + p.y1 + "\" x2=\"" + p.x2 + "\" y2=\"" + p.y2 + "\"/>";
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
// stem is one polyline (a pen lifted once), broken only where it leaves the
// picture; a stem that did not join would stay separate lines.
std::string plant_drawing(const std::vector<const PlantLine*>& lines) {
    std::string stems, stem, branches;
    const auto end_stem = [&] {
        if (!stem.empty()) stems += stem + "\"/>\n";
        stem.clear();
    };
    bool joined = lines.size() % 3 == 0;
    for (std::size_t i = 3; joined && i < lines.size(); i += 3)
        joined = lines[i]->x1 == lines[i - 3]->x2 && lines[i]->y1 == lines[i - 3]->y2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlantLine& l = *lines[i];
        const std::optional<Piece> piece = shown(l.x1, l.y1, l.x2, l.y2);
        if (!joined || i % 3 != 0) {
            if (piece) branches += svg_line(*piece) + "\n";
            continue;
        }
        if (!piece) {
            end_stem();
            continue;
        }
        if (!piece->start_kept) end_stem();
        // Appended piece by piece: GCC 12 warns wrongly of a literal added to a temporary.
        if (stem.empty()) (stem = "<polyline points=\"") += piece->x1 + "," + piece->y1;
        (stem += " ") += piece->x2 + "," + piece->y2;
        if (!piece->end_kept) end_stem();
    }
    end_stem();
    return stems + branches;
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
    picture.on_plant_line = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
        lines.push_back({std::string(g), stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2});
    };
    picture.draw(recipe);

    const std::string size = millimetres(size_um);
    const std::int64_t width = 2 * stred_x;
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
    // Its bottom edge lies below the picture: the three edges the picture shows,
    // out to the picture's bottom border.
    const std::string bottom = decimal(2 * (width - 1) + 1, 2);
    svg += "<polyline points=\"0," + bottom + " 0,0 " + std::to_string(width - 1) + ",0 " + std::to_string(width - 1) +
           "," + bottom + "\"/>\n</g>\n";
    svg += layer("ground", "Zem", "fill=\"none\" stroke-width=\"1\" stroke=\"" + color(platform::clSilver) + "\"");
    if (const auto piece = shown(stred_x - ground_reach, zem_y, stred_x + ground_reach, zem_y))
        svg += svg_line(*piece) + "\n";
    for (std::int32_t d : guide_lines)
        if (const auto piece = shown(stred_x + d, zem_y - guide_height, stred_x + d, zem_y))
            svg += svg_line(*piece) + "\n";
    svg += "</g>\n";

    // kresli draws the plants from left to right, as the captions stand.
    std::size_t plant = 0;
    for (std::size_t i = 0; i < lines.size();) {
        std::vector<const PlantLine*> group;
        const std::string& generator = lines[i].generator;
        for (; i < lines.size() && lines[i].generator == generator; ++i) group.push_back(&lines[i]);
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
