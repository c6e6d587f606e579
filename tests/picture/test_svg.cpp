// The SVG for print and pen plotters: a layer per part, one polyline per
// stem, a size in millimetres, stroke only.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/plant_line.h"
#include "picture/svg.h"

using namespace orvenit;

namespace {

// Checks the SVG text that recipe_svg returns by searching it as a string, with regular
// expressions and substring counts instead of an XML parser. The size test covers the conversion
// between micrometres and millimetre text in both directions. The plotter tests then check the
// layers and their order, compare each plant's markup with the lines a Picture reports while
// drawing the same recipe, and walk the tags to check names, attributes and nesting. The searches
// depend on the exact spelling, attribute order and line breaks of the output, so a harmless
// change of layout can fail them.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// What lies between the layer's start tag and its end.
std::string layer_body(const std::string& svg, const std::string& id) {
    // The closing quote is part of the search, so an id that merely begins with the wanted one
    // does not match.
    const std::size_t start = svg.find("<g id=\"" + id + "\"");
    // A missing layer gives an empty body, which then fails the caller's comparison.
    if (start == std::string::npos) return {};
    const std::size_t body = svg.find('>', start) + 1;
    // The first end tag after the start is taken, which is the layer's own only while layers hold
    // no inner groups.
    return svg.substr(body, svg.find("</g>", body) - body);
}

}  // namespace

TEST(SvgSize, MillimetresAreWrittenAndReadBack) {
    // Writing drops trailing zeros but keeps inner ones: 12500 becomes 12.5mm and 12050 becomes
    // 12.05mm. The sizes 1000 and 10000000 are the smallest and largest accepted.
    const struct {
        std::int64_t um;
        const char* text;
    } cases[] = {{svg_default_size_um, "67.733mm"}, {180000, "180mm"}, {1000, "1mm"},
                 {10'000'000, "10000mm"},           {12500, "12.5mm"}, {12050, "12.05mm"}};
    for (const auto& z : cases) {
        EXPECT_EQ(millimetres(z.um), z.text);
        EXPECT_EQ(parse_millimetres(z.text), z.um) << z.text;
    }
    // Reading accepts trailing zeros, although the same size is written as 12.5mm.
    EXPECT_EQ(parse_millimetres("12.500mm"), 12500);
    // Among these, 0.999mm and 10000.001mm lie one micrometre outside the limits, and 1.2345mm has
    // a digit finer than a micrometre. A sign, a space, an exponent, another unit or a point
    // without digits on both sides is refused as well.
    for (const char* bad : {"", "mm", "180", "180 mm", "-5mm", "0.999mm", "10000.001mm", "1.2345mm", "1.mm", ".5mm",
                            "1e3mm", "180cm", "+5mm", "99999999999mm"})
        EXPECT_FALSE(parse_millimetres(bad)) << bad;
}

TEST(PlotterSvg, HasALayerPerPartInDrawingOrder) {
    const Recipe recipe{{12, 5, 2, 40}, 7, false};
    const std::string svg = recipe_svg(recipe);
    EXPECT_NE(svg.find("version=\"1.1\" width=\"67.733mm\" height=\"67.733mm\" viewBox=\"0 0 256 256\""),
              std::string::npos);
    EXPECT_NE(recipe_svg(recipe, 180000).find("width=\"180mm\" height=\"180mm\""), std::string::npos);
    EXPECT_NE(svg.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""), std::string::npos);

    // The first group takes the id and the second the label. Matches come in document order, so
    // comparing the whole vector checks order, names and number together.
    const std::regex layer_tag("<g id=\"([a-z0-9]+)\" inkscape:groupmode=\"layer\" inkscape:label=\"([^\"]+)\"");
    std::vector<std::string> layers;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), layer_tag); it != std::sregex_iterator(); ++it)
        layers.push_back((*it)[1].str() + "=" + (*it)[2].str());
    EXPECT_EQ(layers, (std::vector<std::string>{"frame=Rám", "ground=Zem", "rastlina1=Rastl.1", "rastlina2=Rastl.2",
                                                "rastlina3=Rastl.3", "rastlina4=Rastl.4", "strom1=Strom 1",
                                                "captions=Popisy"}));
    // Layers stand at the top, never inside another group.
    EXPECT_EQ(count(svg, "<g "), layers.size());
    // The pattern matches only groups with the layer attributes, so a plain group would make these
    // counts exceed the number of layers.
    EXPECT_EQ(count(svg, "</g>"), layers.size());
}

// Each stem one polyline through the very points of its segments, each
// branch one line; nothing but the captions is filled.
TEST(PlotterSvg, StemsArePolylinesBranchesLinesStrokeOnly) {
    const Recipe recipe{{9, -4, 30, 120}, 100, true};
    // recipe_svg is not given this source, so the comparison holds only if the recipe alone fixes
    // every line.
    RandomSource source;
    Picture picture(picture_font(), source, platform::clBlack);
    std::vector<PlantLine> lines;
    // The callback must be set before draw, which is when the lines are reported.
    picture.on_plant_line = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
        // Moves the line from plant coordinates to the picture's, where y grows downward, hence
        // the subtraction from zem_y.
        lines.push_back({std::string(g), stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2});
    };
    picture.draw(recipe);
    const std::string svg = recipe_svg(recipe);

    for (const char* plant : {"rastlina1", "rastlina2", "rastlina3", "rastlina4", "strom1"}) {
        const std::string body = layer_body(svg, plant);
        std::string points, expected_branches;
        std::size_t k = 0;  // the plant's lines: each segment's stem piece, then its two branches
        for (const PlantLine& l : lines) {
            if (l.generator != plant) continue;
            // Other plants' lines are skipped before k advances, so k counts this plant's alone:
            // 0, 3, 6 are stem pieces and 1, 2, 4, 5 are branches.
            if (k++ % 3 == 0) {
                // Only the first piece gives its start point, and each piece adds its end. Nine
                // segments therefore make ten points, with each joint written once.
                if (points.empty()) points = std::to_string(l.x1) + "," + std::to_string(l.y1);
                (points += ' ') += std::to_string(l.x2) + "," + std::to_string(l.y2);
            } else {
                expected_branches += "<line x1=\"" + std::to_string(l.x1) + "\" y1=\"" + std::to_string(l.y1) +
                                     "\" x2=\"" + std::to_string(l.x2) + "\" y2=\"" + std::to_string(l.y2) + "\"/>\n";
            }
        }
        // The picture reports branches between stem pieces, but the SVG must have the whole stem
        // first and then the branches in their drawing order.
        EXPECT_EQ(body, "\n<polyline points=\"" + points + "\"/>\n" + expected_branches) << plant;
        EXPECT_EQ(count(body, "<polyline"), 1u) << plant;
        // The recipe's first value, 9, is the number of segments, each with two branches, which
        // makes 18. The search does not find polylines, because there the bracket is followed by
        // another letter.
        EXPECT_EQ(count(body, "<line"), 2u * 9u) << plant;
    }
    // Every fill is none but the captions' text; every part has its stroke.
    EXPECT_EQ(count(svg, "fill=\""), count(svg, "fill=\"none\"") + 1);
    EXPECT_NE(layer_body(svg, "captions").find(">Rastl.1</text>"), std::string::npos);
    // Seven of the eight layers have a stroke colour; the captions are the one without.
    EXPECT_EQ(count(svg, "stroke=\"#"), 7u);
    // The values follow the recipe's order: 9, -4, 30 and 120 become v, l, d and s, then 100
    // becomes r and true becomes f1.
    EXPECT_NE(svg.find("<title>orv1.v9.l-4.d30.s120.r100.f1</title>\n"
                       "<metadata id=\"orvenit-recipe\">orv1.v9.l-4.d30.s120.r100.f1</metadata>"),
              std::string::npos);
}

// Only SVG 1.1's elements, each with attributes SVG 1.1 gives it (presentation
// attributes on the groups), and the Inkscape namespace's two layer
// attributes, which SVG 1.1 allows as a foreign namespace's; every element
// closed in order.
TEST(PlotterSvg, IsSvg11WithInkscapesLayerAttributesOnly) {
    const std::map<std::string, std::set<std::string>> allowed = {
        {"svg", {"xmlns", "xmlns:inkscape", "version", "width", "height", "viewBox", "shape-rendering"}},
        {"title", {}},
        {"metadata", {"id"}},
        {"g",
         {"id", "inkscape:groupmode", "inkscape:label", "transform", "fill", "stroke", "stroke-width",
          "stroke-linejoin", "font-family", "font-size"}},
        {"rect", {"x", "y", "width", "height"}},
        {"line", {"x1", "y1", "x2", "y2"}},
        {"polyline", {"points"}},
        {"text", {"x", "y"}},
    };
    for (const Recipe& recipe : {Recipe{{28, 20, 100, 180}, 0, true}, Recipe{{1, -20, -50, -140}, 99, false}}) {
        const std::string svg = recipe_svg(recipe, 180000);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        ASSERT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
        // The groups are the slash of an end tag, the name, all the attributes, and the slash of
        // an element closed in place.
        const std::regex tag("<(/?)([a-z]+)((?:\\s+[a-zA-Z0-9:-]+=\"[^\"<>]*\")*)\\s*(/?)>");
        const std::regex attribute("([a-zA-Z0-9:-]+)=\"");
        std::vector<std::string> open;
        std::size_t tags = 0;
        // The XML declaration is cut off because the tag pattern does not match it, and its
        // bracket would upset the final count.
        const std::string body = svg.substr(svg.find("?>") + 2);
        for (auto it = std::sregex_iterator(body.begin(), body.end(), tag); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            const std::string name = m[2];
            ++tags;
            // This must stop the test, since the lookup with at below would throw for an unknown
            // name.
            ASSERT_TRUE(allowed.contains(name)) << "<" << name << ">";
            if (m[1] == "/") {
                // Calling back on an empty vector is undefined, so a stray end tag has to end the
                // test here.
                ASSERT_FALSE(open.empty()) << "</" << name << ">";
                EXPECT_EQ(open.back(), name);
                open.pop_back();
                continue;
            }
            // The iterators point into this string, so it needs a name that outlives the loop.
            const std::string attributes = m[3];
            for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
                 a != std::sregex_iterator(); ++a)
                EXPECT_TRUE(allowed.at(name).contains((*a)[1].str())) << name << " " << (*a)[1].str();
            // An element closed in place has no end tag to wait for and stays off the stack.
            if (m[4] != "/") open.push_back(name);
        }
        EXPECT_TRUE(open.empty());
        // Nothing but tags and their text: every '<' begins a tag the walk read.
        EXPECT_EQ(count(body, "<"), tags);
    }
}

// Every point of every layer, moved by the layer's half-pixel translation,
// lies in the 256 x 256 view box, on the first picture, the heaviest and
// pictures whose plants, ground and guides reach past every edge; and a line
// cut at the edge still lies on the line the plant drew.
TEST(PlotterSvg, EveryPointLiesOnThePage) {
    const Recipe recipes[] = {
        {{10, 5, 2, 0}, 0, true},         {{28, 20, 100, 180}, 0, true},   {{20, -7, 40, 90}, 12345, false},
        {{28, -20, -50, -140}, 3, false}, {{28, 20, -50, 180}, 99, false}, {{1, 0, 0, 0}, 0, false},
        {{28, -20, 100, 180}, 7, false},  {{14, 20, 77, -140}, 5, false},
    };
    const std::regex number_attribute("\\b(x1|y1|x2|y2|x|y|points)=\"([^\"]*)\"");
    const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    for (const Recipe& recipe : recipes) {
        const std::string svg = recipe_svg(recipe);
        const std::string title = write_recipe(recipe);
        std::size_t points = 0;
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), number_attribute); it != std::sregex_iterator();
             ++it) {
            const std::string value = (*it)[2];
            const bool text = svg.compare(svg.rfind('<', std::size_t(it->position())), 5, "<text") == 0;
            for (auto n = std::sregex_iterator(value.begin(), value.end(), number); n != std::sregex_iterator(); ++n) {
                const double v = std::stod(n->str()) + (text ? 0.0 : 0.5);  // texts stand outside the layers' shift
                EXPECT_GE(v, 0.0) << title << ": " << it->str();
                EXPECT_LE(v, 256.0) << title << ": " << it->str();
                ++points;
            }
        }
        EXPECT_GT(points, 100u) << title;
        EXPECT_EQ(svg.find("<rect"), std::string::npos) << title;
    }

    // The heaviest picture's first plant reaches out on the left: its cut
    // branches end on the picture's first column, on the drawn line.
    RandomSource source;
    Picture picture(picture_font(), source, platform::clBlack);
    std::vector<PlantLine> lines;
    picture.on_plant_line = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
        if (g == "rastlina1") lines.push_back({std::string(g), stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2});
    };
    picture.draw(recipes[1]);
    const std::string body = layer_body(recipe_svg(recipes[1]), "rastlina1");
    std::size_t cut = 0;
    for (const PlantLine& l : lines) {
        if (l.x2 >= 0) continue;
        ++cut;
        // x-major lines with the left end outside stop at x = 0.
        ASSERT_GE(l.x1 - l.x2, std::abs(l.y2 - l.y1));
        const double y = l.y1 + double(l.y2 - l.y1) * (0 - l.x1) / (l.x2 - l.x1);
        char expected[64];
        std::snprintf(expected, sizeof expected, "<line x1=\"%d\" y1=\"%d\" x2=\"0\" y2=\"", l.x1, l.y1);
        const std::size_t at = body.find(expected);
        ASSERT_NE(at, std::string::npos) << expected;
        EXPECT_NEAR(std::stod(body.substr(at + std::strlen(expected))), y, 0.0005) << expected;
    }
    EXPECT_GT(cut, 3u);
}
