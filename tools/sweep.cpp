/*
 * Produces runs of frames, each handed with its caption to a callback, or lays them out as a
 * contact sheet. The three producers share one callback form, so draw_sheet works with whichever
 * it is given. It keeps a single band of pixels, one row of cells high, and reuses it down the
 * sheet. Sweeps and variations redraw the caller's own picture, which is left at the last frame.
 */
#include "tools/sweep.h"

#include <algorithm>

#include "picture/parameters.h"
#include "picture/picture_font.h"
#include "raster/canvas.h"

namespace orvenit {

void sweep(Picture& picture, const Sweep& s,
           const std::function<void(const platform::Bitmap& frame, const std::string& caption)>& use) {
    const std::int32_t direction = s.to >= s.from ? 1 : -1;
    // The step must be positive, as direction supplies the sign. The end is drawn only when a step
    // lands on it: 0 to 10 by 4 gives 0, 4, 8, and 10 to 0 gives 10, 6, 2. The 64-bit v can pass
    // the 32-bit range before the test stops it.
    for (std::int64_t v = s.from; direction * (s.to - v) >= 0; v += direction * s.step) {
        picture.move_slider(s.parameter, std::int32_t(v));
        use(picture.bitmap(), std::string(parameters[s.parameter].name) + " = " + std::to_string(v));
    }
}

void variations(Picture& picture, int count,
                const std::function<void(const platform::Bitmap& frame, const std::string& caption)>& use) {
    for (int k = 1; k <= count; ++k) {
        picture.kresli();
        use(picture.bitmap(), std::to_string(k));
    }
}

void growth(Construction& construction, GrowthFrames frames,
            const std::function<void(const platform::Bitmap& frame, const std::string& caption)>& use) {
    for (const std::size_t k : construction.frame_ends(frames)) use(construction.after(k), std::to_string(k));
}

namespace {

using Use = std::function<void(const platform::Bitmap& frame, const std::string& caption)>;

// The sheet of the frames draw hands on, one by one.
void draw_sheet(const std::function<void(const Use&)>& draw, const ContactSheet& sheet, int frames,
                const std::function<void(const platform::Color* pixels)>& row) {
    platform::Bitmap band(int(sheet.width()), sheet.band_height());
    platform::Canvas canvas(band, picture_font(), platform::clBlack);
    const auto clear = [&] {
        std::fill_n(band.row(0), std::size_t(band.width()) * std::size_t(band.height()), platform::clWhite);
    };
    const auto rows = [&](int count) {
        // The pointer leads into the reused band, so row must finish with the pixels before it
        // returns.
        for (int y = 0; y < count; ++y) row(band.row(y));
    };
    clear();
    rows(ContactSheet::margin);
    int i = 0;
    draw([&](const platform::Bitmap& frame, const std::string& caption) {
        sheet.place(canvas, i, frame, caption);
        // A band goes out when full or after the last frame: 10 frames in 4 columns go out after
        // 4, 8 and 10. So frames must equal the number draw hands on, or a part-filled last band
        // is lost.
        if (++i % sheet.columns() == 0 || i == frames) {
            rows(sheet.band_height());
            // Without this, a shorter last row would still show cells of the row above.
            clear();
        }
    });
}

}  // namespace

void draw_contact_sheet(Picture& picture, const Sweep& s, const ContactSheet& sheet, int frames,
                        const std::function<void(const platform::Color* pixels)>& row) {
    draw_sheet([&](const Use& use) { sweep(picture, s, use); }, sheet, frames, row);
}

void draw_variations_sheet(Picture& picture, int count, const ContactSheet& sheet,
                           const std::function<void(const platform::Color* pixels)>& row) {
    draw_sheet([&](const Use& use) { variations(picture, count, use); }, sheet, count, row);
}

void draw_growth_sheet(Construction& construction, GrowthFrames frames, const ContactSheet& sheet,
                       const std::function<void(const platform::Color* pixels)>& row) {
    // The count comes from the same frame_ends that growth walks, so the last band is handed on.
    draw_sheet([&](const Use& use) { growth(construction, frames, use); }, sheet,
               int(construction.frame_ends(frames).size()), row);
}

}  // namespace orvenit
