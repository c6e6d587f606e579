#include "Unit1/win32/form_font.h"

#include <stdexcept>

#include "raster/font_metrics.h"
#include "raster/fonts.h"

namespace win32 {

void load_form_fonts() {
    static const bool loaded = [] {
        for (const auto data : {platform::liberation_sans_regular_data(), platform::liberation_sans_bold_data()}) {
            DWORD faces = 0;
            if (!::AddFontMemResourceEx(const_cast<unsigned char*>(data.data()), DWORD(data.size()), nullptr, &faces) ||
                faces == 0)
                throw std::runtime_error("cannot load the font Liberation Sans");
        }
        return true;
    }();
    (void)loaded;
}

HFONT create_form_font(int height, bool bold, bool smoothed) {
    load_form_fonts();
    const DWORD quality = smoothed ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
    // A negative height asks for the character height, without internal leading.
    const HFONT font = ::CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                     OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, quality, DEFAULT_PITCH | FF_SWISS,
                                     L"Liberation Sans");
    if (!font) throw std::runtime_error("cannot create the font Liberation Sans");
    return font;
}

int text_height(int height) {
    // FreeType's measure, not GDI's, so that the rule gives the same window as on Linux.
    return platform::text_height(platform::liberation_sans_regular_data(), height);
}

}  // namespace win32
