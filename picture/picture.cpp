#include "picture/picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>

namespace orvenit {

Picture::Picture(const platform::GlyphSource& font, RandomSource& source, platform::Color text_color)
    : canvas_(bitmap_, font, text_color), source_(source) {}

void Picture::set_values(const Values& values) {
    for (std::size_t p = 0; p < values.size(); ++p) field(p) = values[p];
}

bool Picture::move_slider(std::size_t p, std::int32_t position, const std::function<void()>& before_drawing) {
    if (field(p) == position) return false;
    field(p) = position;
    if (before_drawing) before_drawing();
    kresli();
    return true;
}

void Picture::ciara(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (on_plant_line) on_plant_line(generator_, x1, y1, x2, y2);
    if (!may_draw()) return;
    canvas_.move_to(stred_x + x1, zem_y - y1);
    canvas_.line_to(stred_x + x2, zem_y - y2);
}

void Picture::kresli() {
    // What decides this picture besides the values: where the random sequence
    // stands, and whether the pen is still the first picture's black.
    last_ = Recipe{values(), source_.count(), canvas_.pen.color == platform::clBlack};

    // The clearing rectangle uses whatever pen the last picture left: black
    // only the very first time, blue ever after. It is 460 rows high, so the
    // bottom row has no outline.
    tell({StepPart::clearing, 0, 0, 0, 0, 0, 2 * stred_x, 2 * zem_y, canvas_.pen.color, {}});
    if (may_draw()) canvas_.rectangle(0, 0, 2 * stred_x, 2 * zem_y);

    canvas_.pen.color = platform::clSilver;
    tell({StepPart::ground,
          0,
          0,
          0,
          stred_x - ground_reach,
          zem_y,
          stred_x + ground_reach,
          zem_y,
          canvas_.pen.color,
          {}});
    if (may_draw()) {
        canvas_.move_to(stred_x - ground_reach, zem_y);
        canvas_.line_to(stred_x + ground_reach, zem_y);
    }
    // The guides together, a row at a time: the same pixels as one line
    // after another, in a fraction of the time.
    std::array<int, std::size(guide_lines)> guides;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < guides.size(); ++i) {
        guides[i] = stred_x + guide_lines[i];
        tell({StepPart::guide, int(i), 0, 0, guides[i], zem_y - guide_height, guides[i], zem_y, canvas_.pen.color, {}});
        shown += may_draw();
    }
    canvas_.vertical_lines(std::span<const int>(guides.data(), shown), zem_y - guide_height, zem_y);

    canvas_.pen.color = platform::clBlue;
    plant_ = 0;
    rastlina1(-100, 0);
    plant_ = 1;
    rastlina2(-50, 0);
    plant_ = 2;
    rastlina3(0, 0);
    plant_ = 3;
    rastlina4(50, 0);
    plant_ = 4;
    strom1(100, 0);

    for (std::size_t i = 0; i < std::size(picture_captions); ++i) {
        const PictureCaption& p = picture_captions[i];
        const std::int32_t x = stred_x + p.x, y = zem_y + caption_offset;
        tell({StepPart::caption, int(i), 0, 0, x, y, x, y, canvas_.font_color, {}});
        if (may_draw()) canvas_.text_out(x, y, p.text);
    }
    drawings_left_ = SIZE_MAX;
    if (on_picture) on_picture();
}

std::vector<platform::Color> Picture::colors() const {
    std::vector<platform::Color> all = {platform::clBlack, platform::clBlue, platform::clSilver, canvas_.brush.color,
                                        canvas_.font_color};
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

void Picture::draw(const Recipe& recipe) {
    set_values(recipe.values);
    source_ = RandomSource::after(recipe.drawn_before);
    canvas_.pen.color = recipe.first ? platform::clBlack : platform::clBlue;
    kresli();
}

void Picture::draw_first(const Recipe& recipe, std::size_t drawings) {
    set_values(recipe.values);
    source_ = RandomSource::after(recipe.drawn_before);
    canvas_.pen.color = recipe.first ? platform::clBlack : platform::clBlue;
    // Before its first drawing the canvas is as new: white.
    std::fill_n(bitmap_.row(0), std::size_t(side) * std::size_t(side), canvas_.brush.color);
    drawings_left_ = drawings;
    kresli();
}

}  // namespace orvenit
