#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "picture/recipe.h"

namespace orvenit {

// The drawing's printed width and height, in micrometres: by default the
// picture at 96 pixels per inch (256 px = 67.733 mm), any other from 1 mm to
// 10 m.
inline constexpr std::int64_t svg_default_size_um = (256 * 25400 + 48) / 96;
inline constexpr std::int64_t svg_smallest_size_um = 1000, svg_largest_size_um = 10'000'000;

// "67.733mm", "180mm": whole micrometres, trailing zeros left out.
std::string millimetres(std::int64_t micrometres);
// The same read back ("180mm", "67.733mm", at most three decimals), within
// the sizes above; none for anything else.
std::optional<std::int64_t> parse_millimetres(std::string_view text);

// The picture a recipe describes as an SVG 1.1 document for print and pen
// plotters: width and height in millimetres over a 256 x 256 view box with
// crisp edges; stroke only. Each part is an Inkscape layer of its own, in
// drawing order: the clearing rectangle's frame ("Rám"), the ground and guide
// lines ("Zem"), one layer per plant labelled with its caption ("Rastl.1" ..
// "Strom 1", id "rastlina1" .. "strom1") holding each stem as one polyline
// and each branch as a line; the
// captions ("Popisy") as Liberation Sans text, the one thing filled. The
// recipe is its title and its metadata. Nothing lies outside the view box:
// the frame is the three edges the picture shows, and every line is cut
// where its pixels leave the picture (raster/line_steps.h), on the ideal
// line, so a plotter's pen stops where the picture's pixels stop; the points
// are integer picture coordinates but for those cuts. The picture is drawn on a scratch
// source, so no random value is used up.
std::string recipe_svg(const Recipe& recipe, std::int64_t size_um = svg_default_size_um);

}  // namespace orvenit
