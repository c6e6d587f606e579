#pragma once
// How a picture grows: every drawing of the one redraw that makes it, in
// order, with what each plant line's rule used, and the canvas as it stands
// after any number of them. It is drawn on a picture and a random sequence
// of its own, so whoever asks keeps their picture, its history and their
// random sequence exactly as they were.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "picture/drawing_step.h"
#include "picture/picture.h"
#include "picture/recipe.h"
#include "raster/bitmap.h"
#include "raster/glyph_source.h"

namespace orvenit {

// The frames a construction is shown in: one after every step, after every
// segment (the scene before the plants and the captions counted as one
// each) or after every plant (likewise).
enum class GrowthFrames { steps, segments, plants };
inline constexpr std::string_view growth_frames_names[] = {"steps", "segments", "plants"};

// How many frames of the kind a picture of height H grows in: what
// frame_ends gives, known before anything is drawn.
inline std::size_t growth_frame_count(GrowthFrames frames, std::int32_t H) {
    const std::size_t h = H > 0 ? std::size_t(H) : 0;
    switch (frames) {
        case GrowthFrames::steps: break;
        case GrowthFrames::segments: return h ? 5 * h + 2 : 2;
        case GrowthFrames::plants: return h ? 7 : 2;
    }
    return 12 + 15 * h;
}

class Construction {
public:
    // The construction of the picture recipe describes, its captions in
    // text_color.
    Construction(const Recipe& recipe, const platform::GlyphSource& font, platform::Color text_color);
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

    const Recipe& recipe() const { return recipe_; }
    // Every drawing of the redraw, in order.
    const std::vector<DrawingStep>& steps() const { return steps_; }
    // The canvas after the first k steps (0 .. steps().size()): exactly the
    // canvas the redraw has after its k-th drawing; white for k = 0, the
    // picture for the last.
    const platform::Bitmap& after(std::size_t k);

    // The step counts after which frames of the given kind are shown, in
    // order; the last is always steps().size().
    std::vector<std::size_t> frame_ends(GrowthFrames frames) const;

private:
    Recipe recipe_;
    RandomSource source_;
    Picture picture_;
    std::vector<DrawingStep> steps_;
    std::size_t shown_ = SIZE_MAX;  // the k picture_ stands at
};

}  // namespace orvenit
