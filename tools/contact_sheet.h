#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "raster/bitmap.h"
#include "raster/canvas.h"

namespace orvenit {

// Frames in a grid of the given number of columns on a white sheet, each with
// its caption centred below it, in the picture's caption font. The sheet is
// made a band at a time, so that only one row of cells is ever held however
// large the sheet: first `margin` white rows, then one band per row of cells,
// each `band_height` rows high.
class ContactSheet {
public:
    static constexpr int margin = 8;  // around and between the cells

    ContactSheet(int frame_count, int columns, int frame_width, int frame_height);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::int64_t width() const { return margin + std::int64_t(std::min(count_, columns_)) * cell_width_; }
    std::int64_t height() const { return margin + std::int64_t(rows_) * band_height(); }
    int band_height() const { return frame_height_ + caption_height_ + 2 * margin; }

    // Frame i (counted from 0, row by row) and its caption in its cell of
    // band, the band of i's row of cells, drawn with canvas (on band).
    void place(platform::Canvas& canvas, int i, const platform::Bitmap& frame, const std::string& caption) const;

private:
    int count_, columns_, rows_;
    int frame_width_, frame_height_, caption_height_, cell_width_;
};

}  // namespace orvenit
