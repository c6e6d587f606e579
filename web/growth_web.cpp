// "Ako rastie…" for the page: the page's picture as it stands after any
// drawing of its redraw, through the windows' own view of it
// (Unit1/form/growth_view.h). The view draws on a picture and a random
// sequence of its own, so the page's picture, history and sequence stay
// exactly as they were, however the view is used and closed.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "Unit1/form/growth_view.h"
#include "picture/picture_font.h"
#include "picture/recipe.h"

using namespace orvenit;

namespace {

std::unique_ptr<form::GrowthView>& view() {
    static std::unique_ptr<form::GrowthView> v;
    return v;
}

std::string& text() {
    static std::string t;
    return t;
}

}  // namespace

extern "C" {

// The page's current recipe (orvenit_web.cpp).
const char* orvenit_recipe();

// The view opened on the page's picture, before its first drawing; returns
// how many drawings its redraw makes (0 when there is no picture).
EMSCRIPTEN_KEEPALIVE int orvenit_growth_open() {
    view().reset();
    if (const ParsedRecipe current = parse_recipe(orvenit_recipe()); current.recipe)
        view() = std::make_unique<form::GrowthView>(*current.recipe, picture_font(), platform::clBlack);
    return view() ? int(view()->count()) : 0;
}

EMSCRIPTEN_KEEPALIVE void orvenit_growth_close() { view().reset(); }

// The steps shown: a move (form::GrowthMove, 0 back .. 7 end) or a step
// number; each returns the step then shown.
EMSCRIPTEN_KEEPALIVE int orvenit_growth_go(int move) {
    if (!view() || move < 0 || move > int(form::GrowthMove::end)) return 0;
    view()->go(form::GrowthMove(move));
    return int(view()->step());
}
EMSCRIPTEN_KEEPALIVE int orvenit_growth_go_to(int step) {
    if (!view()) return 0;
    view()->go_to(step > 0 ? std::size_t(step) : 0);
    return int(view()->step());
}
EMSCRIPTEN_KEEPALIVE int orvenit_growth_step() { return view() ? int(view()->step()) : 0; }

// The canvas after the step, 0xFFRRGGBB, 256 x 256, row by row: exactly the
// renderer's frame.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* orvenit_growth_pixels() { return view() ? view()->canvas().data() : nullptr; }

// The point the view rings (not part of the picture), in picture pixels;
// orvenit_growth_marked() is 0 when the step has none.
EMSCRIPTEN_KEEPALIVE int orvenit_growth_marked() { return view() && view()->marked_point() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int orvenit_growth_marked_x() { return orvenit_growth_marked() ? view()->marked_point()->x : 0; }
EMSCRIPTEN_KEEPALIVE int orvenit_growth_marked_y() { return orvenit_growth_marked() ? view()->marked_point()->y : 0; }

// What the step is, then the numbers its rule used ("" for none).
EMSCRIPTEN_KEEPALIVE const char* orvenit_growth_what() {
    text() = view() ? view()->text().what : std::string();
    return text().c_str();
}
EMSCRIPTEN_KEEPALIVE const char* orvenit_growth_numbers() {
    text() = view() ? view()->text().numbers : std::string();
    return text().c_str();
}

// The playing speeds, in drawings a second, the default's index, and the
// time between two steps at one of them.
EMSCRIPTEN_KEEPALIVE int orvenit_growth_speed_count() { return int(std::size(form::growth_speeds)); }
EMSCRIPTEN_KEEPALIVE int orvenit_growth_speed(int i) { return form::growth_speeds[std::size_t(i)]; }
EMSCRIPTEN_KEEPALIVE int orvenit_growth_default_speed() { return form::growth_default_speed; }
EMSCRIPTEN_KEEPALIVE int orvenit_growth_interval_ms(int i) { return form::growth_interval_ms(i); }

}  // extern "C"
