#pragma once
#include <string>

#include "picture/recipe.h"

namespace orvenit {

// The picture a recipe describes as an SVG document for print: a 256 x 256
// view box with crisp edges; the clearing rectangle's frame, the ground and
// guide lines; each plant line a <line> between the integer picture
// coordinates of its ends, grouped per generator (<g id="rastlina1"> ..
// <g id="strom1">) in drawing order; the captions as Liberation Sans text.
// The picture is drawn on a scratch source, so no random value is used up.
std::string recipe_svg(const Recipe& recipe);

}  // namespace orvenit
