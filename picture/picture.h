#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "picture/drawing_step.h"
#include "picture/number_rules.h"
#include "picture/random_source.h"
#include "picture/parameters.h"
#include "picture/recipe.h"
#include "picture/sines.h"
#include "raster/canvas.h"

namespace orvenit {

// Origin of the plant frame: plant point (x, y) is picture point
// (stred_x + x, zem_y - y).
inline constexpr std::int32_t stred_x = 128;
inline constexpr std::int32_t zem_y = 230;

// The scene around the plants: the ground line reaches ground_reach either side
// of stred_x, the guide lines stand guide_lines right of it and rise
// guide_height above the ground, the captions' cells start picture_captions[i].x
// right of stred_x and caption_offset below the ground.
inline constexpr std::int32_t ground_reach = 300;
inline constexpr std::int32_t guide_lines[] = {-100, -50, 0, 50, 100};
inline constexpr std::int32_t guide_height = 300;
inline constexpr std::int32_t caption_offset = 5;
struct PictureCaption {
    std::int32_t x;
    const char* text;
};
inline constexpr PictureCaption picture_captions[] = {
    {-115, "Rastl.1"}, {-65, "Rastl.2"}, {-15, "Rastl.3"}, {35, "Rastl.4"}, {85, "Strom 1"}};

// The plant picture: the four growth parameters, the 256 x 256 bitmap and
// everything that draws on it.
class Picture {
public:
    using LineObserver = std::function<void(std::string_view generator, std::int32_t x1, std::int32_t y1,
                                            std::int32_t x2, std::int32_t y2)>;

    static constexpr int side = 256;

    Picture(const platform::GlyphSource& font, RandomSource& source, platform::Color text_color);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    std::int32_t vyska = parameters[0].initial;
    std::int32_t linearita = parameters[1].initial;
    std::int32_t dlzka = parameters[2].initial;
    std::int32_t sub = parameters[3].initial;

    // The field of parameters[p].
    std::int32_t& field(std::size_t p) {
        std::int32_t* const fields[] = {&vyska, &linearita, &dlzka, &sub};
        return *fields[p];
    }
    Values values() const { return {vyska, linearita, dlzka, sub}; }
    void set_values(const Values& values);

    // The slider of parameters[p] moved to position: the field takes it,
    // then before_drawing runs (a window sets its caption there), then the
    // picture is drawn afresh. A slider moved to where it already stands
    // raises no change: nothing happens and the answer is false.
    bool move_slider(std::size_t p, std::int32_t position, const std::function<void()>& before_drawing = {});

    // One line in plant coordinates, first point drawn and last not.
    void ciara(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The whole picture afresh.
    void kresli();
    // The picture a recipe describes: its values, the random sequence as it
    // stood before it, the outline of a first or a later picture.
    void draw(const Recipe& recipe);
    // The recipe of the last picture drawn.
    Recipe recipe() const { return last_; }
    // The picture a recipe describes as it stands after its first `drawings`
    // drawings: the rest of the redraw runs as ever (its random values
    // drawn, on_drawing told) but puts nothing on the canvas.
    void draw_first(const Recipe& recipe, std::size_t drawings);

    void rastlina1(std::int32_t x0, std::int32_t y0);
    void rastlina2(std::int32_t x0, std::int32_t y0);
    void rastlina3(std::int32_t x0, std::int32_t y0);
    void rastlina4(std::int32_t x0, std::int32_t y0);
    void strom1(std::int32_t x0, std::int32_t y0);

    const platform::Bitmap& bitmap() const { return bitmap_; }
    // Every colour a pixel of the picture can take, ascending, each once:
    // the outlines' black and blue, the ground's silver, the brush's white,
    // the captions' colour. What a PNG of it declares as its palette.
    std::vector<platform::Color> colors() const;
    platform::Canvas& canvas() { return canvas_; }

    // Told of every plant line, with the generator that draws it.
    LineObserver on_plant_line;
    // Told once a picture is complete.
    std::function<void()> on_picture;
    // Told of every drawing of a redraw, in order, with what a plant line's
    // rule used: what the construction of a picture is recorded from.
    std::function<void(const DrawingStep&)> on_drawing;

private:
    // rastlina1 and rastlina2 differ only in the spread of their branch bases.
    void wave_plant(std::int32_t x0, std::int32_t y0, Extended spread);
    // rastlina3 and strom1 differ only in where their tips hang.
    template <typename Tips>
    void random_plant(std::int32_t x0, std::int32_t y0, Tips tips);
    // Stem values P(0..H) of the sine stem, into stem_.
    void sine_stem(std::int32_t x0);
    // The skeleton every plant shares, for the stem values in stem_: vyska
    // segments from the foot y0 upwards, each drawn as its stem line and then
    // the two branches from the segment's foot to the tips branches(i, y_i)
    // gives.
    template <typename Branches>
    void segments(std::int32_t y0, Branches branches);
    // Whether the redraw's next drawing goes onto the canvas (see draw_first).
    bool may_draw() {
        if (drawings_left_ == 0) return false;
        --drawings_left_;
        return true;
    }
    void tell(const DrawingStep& step) {
        if (on_drawing) on_drawing(step);
    }

    platform::Bitmap bitmap_{side, side};
    platform::Canvas canvas_;
    RandomSource& source_;
    std::string_view generator_;
    int plant_ = 0;  // the plant being drawn, in drawing order
    std::size_t drawings_left_ = SIZE_MAX;
    std::vector<Extended> stem_;
    DegreeSines sin_k_;  // sin(m * stupen)
    StemWave wave_;
    Recipe last_;
};

}  // namespace orvenit
