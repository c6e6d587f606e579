/*
 * Draws the whole picture once while recording each drawing, then answers from that: the canvas
 * after k steps by redrawing on the same picture, frame ends by comparing neighbouring recorded
 * steps.
 */
#include "picture/construction.h"

namespace orvenit {

Construction::Construction(const Recipe& recipe, const platform::GlyphSource& font, platform::Color text_color)
    : recipe_(recipe), picture_(font, source_, text_color) {
    // Recorded from the very redraw the picture is drawn by.
    picture_.on_drawing = [this](const DrawingStep& step) { steps_.push_back(step); };
    picture_.draw(recipe_);
    // Cleared so that the partial redraws in after() cannot append to steps_ again.
    picture_.on_drawing = nullptr;
    shown_ = steps_.size();
}

const platform::Bitmap& Construction::after(std::size_t k) {
    if (k > steps_.size()) k = steps_.size();
    // Asking again for the k already shown costs no redraw.
    if (k != shown_) {
        picture_.draw_first(recipe_, k);
        shown_ = k;
    }
    return picture_.bitmap();
}

std::vector<std::size_t> Construction::frame_ends(GrowthFrames frames) const {
    std::vector<std::size_t> ends;
    const std::size_t n = steps_.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const DrawingStep& s = steps_[k - 1];
        // Stays true for the last step, where plant lines meet other drawings, and where one plant
        // follows another.
        bool end = true;
        if (k < n && frames != GrowthFrames::steps) {
            const DrawingStep& next = steps_[k];
            const bool plant = is_plant_line(s.part), next_plant = is_plant_line(next.part);
            if (!plant && !next_plant) end = false;  // the scene, or the captions, as one
            else if (plant && next_plant && next.item == s.item)
                end = frames == GrowthFrames::segments && next.segment != s.segment;
        }
        if (end) ends.push_back(k);
    }
    return ends;
}

}  // namespace orvenit
