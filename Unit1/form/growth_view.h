#pragma once
// "Ako rastie…", whatever toolkit shows it: the window's picture as it
// stands after any drawing of its redraw, stepped through a line, a segment
// or a plant at a time, or played. It is drawn by the same kresli on a
// picture and a random sequence of its own (orvenit::Construction), so the
// window's picture, its history and its random sequence stay exactly as
// they were, whatever the view does and however it is closed.
#include <cstddef>
#include <optional>
#include <string>

#include "picture/construction.h"
#include "picture/growth_text.h"
#include "picture/recipe.h"
#include "raster/bitmap.h"
#include "raster/glyph_source.h"

namespace form {

// Left and Right, with Ctrl a segment, with Shift a plant; Home and End.
enum class GrowthMove { back, forward, segment_back, segment_forward, plant_back, plant_forward, start, end };

// Playing speeds, in drawings a second: the speed control's positions.
inline constexpr int growth_speeds[] = {1, 2, 5, 10, 20, 50, 100};
inline constexpr int growth_default_speed = 3;  // index of 10 a second
// The time between two steps while playing, in milliseconds.
int growth_interval_ms(int speed_index);

class GrowthView {
public:
    // Opened on the picture a recipe describes (the window's current one),
    // its captions in text_color as the window draws them, before its first
    // drawing.
    GrowthView(const orvenit::Recipe& picture, const platform::GlyphSource& font, platform::Color text_color);

    const orvenit::Recipe& recipe() const { return construction_.recipe(); }
    // How many drawings are shown, 0 .. count().
    std::size_t step() const { return step_; }
    std::size_t count() const { return construction_.steps().size(); }
    // The canvas after step() drawings: exactly the renderer's frame.
    const platform::Bitmap& canvas() { return construction_.after(step_); }
    // The drawing made last, if any; construction_step() when there is one.
    const orvenit::DrawingStep* current() const;
    const orvenit::DrawingStep& construction_step() const { return *current(); }

    void go_to(std::size_t step);
    void go(GrowthMove move);
    // Playing: one step forward; false at the end, where playing stops.
    bool advance();

    // The point the view marks (not part of the picture): the current
    // line's end point, a caption's corner, in picture coordinates.
    struct Point {
        int x, y;
    };
    std::optional<Point> marked_point() const;
    // What the current step is and its numbers ("Krok 12 zo 162" first).
    orvenit::StepText text() const;
    // Both lines as one, for a screen reader.
    std::string description() const;

private:
    orvenit::Construction construction_;
    std::vector<std::size_t> segment_ends_, plant_ends_;
    std::size_t step_ = 0;
};

}  // namespace form
