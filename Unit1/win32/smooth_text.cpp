/*
 * Smooths text by drawing it enlarged with GDI and averaging it down. The constructor makes a font
 * factor times the wanted height and an offset that goes with it; measure and draw both hand these
 * to coverage, which paints black on white in a Drawing and counts the covered parts of each
 * pixel. From the counts measure finds ink that reaches past the text's advance width, and draw
 * mixes the colours it copies to the device.
 */
#include "Unit1/win32/smooth_text.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Unit1/win32/form_font.h"

namespace win32 {

namespace {

// A 32-bit top-down bitmap to draw into and read back.
class Drawing {
public:
    // The negative height puts the top row first, and 32-bit rows have no padding, so pixel (x, y)
    // lies at y * width + x. A constructor that throws gets no destructor call, so the DC is
    // deleted by hand before the throw.
    Drawing(HDC like, int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc_ = ::CreateCompatibleDC(like);
        bitmap_ = dc_ ? ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0) : nullptr;
        if (!bitmap_ || !bits_) {
            if (dc_) ::DeleteDC(dc_);
            throw std::runtime_error("cannot make a bitmap for the labels' text");
        }
        old_ = ::SelectObject(dc_, bitmap_);
    }
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    ~Drawing() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    HDC dc() const { return dc_; }
    // GDI may batch drawing calls; the flush completes them before the memory is read directly.
    const std::uint32_t* pixels() const {
        ::GdiFlush();
        return static_cast<const std::uint32_t*>(bits_);
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

// How many of each pixel's factor x factor parts the text covers, row after
// row, for a width x height pixel area.
std::vector<std::uint8_t> coverage(HDC like, HFONT large, int baseline_offset, int factor, std::wstring_view text,
                                   int width, int height) {
    const int large_width = width * factor, large_height = height * factor;
    Drawing drawing(like, large_width, large_height);
    const HGDIOBJ old = ::SelectObject(drawing.dc(), large);
    const RECT all{0, 0, large_width, large_height};
    ::FillRect(drawing.dc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetBkMode(drawing.dc(), TRANSPARENT);
    ::SetTextColor(drawing.dc(), RGB(0, 0, 0));
    ::TextOutW(drawing.dc(), 0, baseline_offset, text.data(), int(text.size()));
    ::SelectObject(drawing.dc(), old);

    // A count can reach factor * factor and must fit a byte, so factor may be at most 15.
    std::vector<std::uint8_t> covered(std::size_t(width) * std::size_t(height), 0);
    const std::uint32_t* pixel = drawing.pixels();
    // The mask drops the unused top byte; whatever is not pure white counts as covered.
    for (int y = 0; y < large_height; ++y)
        for (int x = 0; x < large_width; ++x)
            if ((pixel[std::size_t(y) * std::size_t(large_width) + std::size_t(x)] & 0xffffff) != 0xffffff)
                ++covered[std::size_t(y / factor) * std::size_t(width) + std::size_t(x / factor)];
    return covered;
}

}  // namespace

// The offset is what the ascent lacks to a multiple of factor. Were factor 4 and the ascent 37, it
// would be 3, putting the baseline at 40, pixel row 10; the outer remainder makes it 0 when
// nothing is lacking.
SmoothText::SmoothText(int height, bool bold) : large_(create_form_font(height * factor, bold, false)) {
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(screen, large_);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // The baseline on a whole pixel, as a hinted face has it.
    baseline_offset_ = (factor - metrics.tmAscent % factor) % factor;
}

SmoothText::~SmoothText() { ::DeleteObject(large_); }

SIZE SmoothText::measure(HDC like, std::wstring_view text) const {
    const HGDIOBJ old = ::SelectObject(like, large_);
    SIZE large{};
    ::GetTextExtentPoint32W(like, text.data(), int(text.size()), &large);
    ::SelectObject(like, old);
    // Rounded up, so a partly used pixel counts: at factor 4, 41 large units take 11 pixels.
    SIZE size{(large.cx + factor - 1) / factor, (large.cy + baseline_offset_ + factor - 1) / factor};
    // Drawn wider than its advances by half its height, to see where the ink ends.
    const int width = size.cx + size.cy / 2 + 1, height = std::max<LONG>(size.cy, 1);
    const std::vector<std::uint8_t> covered = coverage(like, large_, baseline_offset_, factor, text, width, height);
    // Going leftwards from the edge, the first covered column is the last with ink, and the width
    // grows to include it.
    for (int x = width - 1; x >= size.cx; --x)
        for (int y = 0; y < height; ++y)
            if (covered[std::size_t(y) * std::size_t(width) + std::size_t(x)]) return {x + 1, size.cy};
    return size;
}

void SmoothText::draw(HDC dc, const RECT& area, std::wstring_view text, COLORREF ink, COLORREF background) const {
    const int width = area.right - area.left, height = area.bottom - area.top;
    // An empty area would make Drawing throw, as no bitmap has zero size.
    if (width <= 0 || height <= 0) return;
    const std::vector<std::uint8_t> covered = coverage(dc, large_, baseline_offset_, factor, text, width, height);
    // Each channel between the background's and the ink's by the share covered.
    constexpr int parts = factor * factor;
    // Adding parts / 2 rounds to nearest: with 16 parts, from 255 to 0 at share 4 gives 3068 / 16
    // = 191. Share 0 gives the background exactly, so the whole area is repainted.
    const auto mix = [](int from, int to, int share) {
        return (from * (parts - share) + to * share + parts / 2) / parts;
    };
    std::vector<std::uint32_t> shown(covered.size());
    for (std::size_t i = 0; i < covered.size(); ++i) {
        const int share = covered[i];
        // A COLORREF keeps red in its lowest byte, the bitmap keeps blue there, so the channels
        // are placed one by one.
        shown[i] = std::uint32_t(mix(GetRValue(background), GetRValue(ink), share)) << 16 |
                   std::uint32_t(mix(GetGValue(background), GetGValue(ink), share)) << 8 |
                   std::uint32_t(mix(GetBValue(background), GetBValue(ink), share));
    }
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    ::SetDIBitsToDevice(dc, area.left, area.top, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), shown.data(),
                        &info, DIB_RGB_COLORS);
}

}  // namespace win32
