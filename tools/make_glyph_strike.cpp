// Writes the picture's caption strike, picture/caption_glyphs.cpp, from the
// embedded Liberation Sans Regular as FreeType renders it at 11 pixels:
//   orvenit-glyph-strike OUTPUT.cpp
#include <exception>
#include <iostream>

#include "raster/fonts.h"
#include "tools/glyph_strike_source.h"
#include "platform_freetype/raster_font.h"
#include "system/safe_file.h"

// Builds the whole source text in memory before the output path is touched, so an exception while
// rendering the glyphs leaves an existing file as it was. A write error comes back as a value
// rather than an exception, hence its own check. Exits with 2 for a wrong argument count, 1 for a
// failure, 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvenit-glyph-strike OUTPUT.cpp\n";
        return 2;
    }
    try {
        const platform::RasterFont font("Liberation Sans", platform::liberation_sans_regular_data(), 11);
        const std::string source = glyph_strike_source(font, caption_characters());
        const platform::WriteError error = platform::write_file_safely(
            argv[1], {reinterpret_cast<const unsigned char*>(source.data()), source.size()});
        if (!error.empty()) {
            std::cerr << "orvenit-glyph-strike: cannot write " << argv[1] << ": " << error << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "orvenit-glyph-strike: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
