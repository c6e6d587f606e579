#pragma once
#include <windows.h>

#include <string_view>

namespace win32 {

// Text smoothed the same way at every size, as the Qt window's FreeType
// draws it. GDI smooths a face as the face's own hints ask, and under 18
// pixels Liberation Sans Bold asks for grid-fitted stems one pixel wide: the
// labels would look thin, or jagged without smoothing. Here the text is drawn
// in black and white at four times its size and averaged down, so each
// pixel's shade is how much of it the glyphs cover.
class SmoothText {
public:
    // The form's face with a character height of height pixels.
    SmoothText(int height, bool bold);
    ~SmoothText();
    SmoothText(const SmoothText&) = delete;
    SmoothText& operator=(const SmoothText&) = delete;

    // The width that holds the text's ink (emboldened glyphs may reach past
    // their advances) and its height, in pixels.
    SIZE measure(HDC like, std::wstring_view text) const;
    // The text at the top-left of area, on background.
    void draw(HDC dc, const RECT& area, std::wstring_view text, COLORREF ink, COLORREF background) const;

private:
    static constexpr int factor = 4;
    HFONT large_ = nullptr;
    int baseline_offset_ = 0;  // rows of the large drawing above its first whole pixel
};

}  // namespace win32
