/*
 * Lays a sheet out as a grid fixed at construction and draws cells into a band the caller
 * supplies, so a frame's index decides only its column here.
 */
#include "tools/contact_sheet.h"

#include <algorithm>

#include "picture/picture_font.h"

namespace orvenit {

// Rounds the row count up, in 64 bits so the sum cannot overflow: 10 frames in 4 columns give 13 /
// 4 = 3 rows.
ContactSheet::ContactSheet(int frame_count, int columns, int frame_width, int frame_height)
    : count_(frame_count),
      columns_(columns),
      rows_(int((std::int64_t(frame_count) + columns - 1) / columns)),
      frame_width_(frame_width),
      frame_height_(frame_height),
      caption_height_(picture_font().cell_height()),
      cell_width_(frame_width + margin) {}

void ContactSheet::place(platform::Canvas& canvas, int i, const platform::Bitmap& frame,
                         const std::string& caption) const {
    platform::Bitmap& band = canvas.bitmap();
    const int left = margin + (i % columns_) * cell_width_;
    for (int y = 0; y < frame_height_; ++y) std::copy_n(frame.row(y), frame_width_, band.row(y) + left);
    canvas.text_out(left + (frame_width_ - canvas.text_width(caption)) / 2, frame_height_ + margin / 2, caption);
}

}  // namespace orvenit
