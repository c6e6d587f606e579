/*
 * Scales designed places by text_height / 13 in whole pixels, rounding through 64-bit products.
 */
#include "Unit1/form/layout.h"

#include <cstdint>

namespace form {

int mul_div(int a, int b, int c) {
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t q = (2 * (p < 0 ? -p : p) + c) / (2 * std::int64_t(c));
    return int(p < 0 ? -q : q);
}

int Scale::operator()(int v) const { return changes() ? mul_div(v, text_height, designed_text_height) : v; }

int font_height_for_density(int dots_per_inch) { return mul_div(11, dots_per_inch, 96); }

Box scaled(const Scale& scale, const Box& box) {
    const int left = scale(box.left), top = scale(box.top);
    // At text height 16, top 50 and height 16 give 62 and 81 - 62 = 19, where scaling the height
    // alone would give 20.
    return {left, top, scale(box.left + box.width) - left, scale(box.top + box.height) - top};
}

}  // namespace form
