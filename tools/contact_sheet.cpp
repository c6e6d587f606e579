#include "tools/contact_sheet.h"

#include <algorithm>

#include "platform/canvas.h"
#include "picture/picture_font.h"

using namespace orvenit;

platform::Bitmap contact_sheet(const std::vector<platform::Bitmap>& frames, const std::vector<std::string>& captions,
                                int columns) {
    constexpr int gap = 8;
    const platform::GlyphSource& font = picture_font();
    const int frame_w = frames.front().width(), frame_h = frames.front().height();
    const int cell_w = frame_w + gap, cell_h = frame_h + font.cell_height() + 2 * gap;
    const int count = int(frames.size());
    const int rows = (count + columns - 1) / columns;
    platform::Bitmap sheet(gap + std::min(count, columns) * cell_w, gap + rows * cell_h);
    platform::Canvas canvas(sheet, font, platform::clBlack);
    for (int i = 0; i < count; ++i) {
        const int left = gap + (i % columns) * cell_w, top = gap + (i / columns) * cell_h;
        const platform::Bitmap& frame = frames[std::size_t(i)];
        for (int y = 0; y < frame_h; ++y) std::copy_n(frame.row(y), frame_w, sheet.row(top + y) + left);
        const std::string& caption = captions[std::size_t(i)];
        canvas.text_out(left + (frame_w - canvas.text_width(caption)) / 2, top + frame_h + gap / 2, caption);
    }
    return sheet;
}
