// The picture's caption strike against FreeType, from which it was made: a
// stale or hand-edited strike, or one read wrongly, draws other pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "raster/canvas.h"
#include "raster/fonts.h"
#include "tools/glyph_strike_source.h"
#include "picture/picture_font.h"
#include "platform_freetype/raster_font.h"

using namespace orvenit;

namespace platform {
// A glyph that differs shows as its picture.
void PrintTo(const Glyph& g, std::ostream* os) {
    *os << "left " << g.left << " top " << g.top << " width " << g.width << " rows " << g.rows << " advance "
        << g.advance;
    for (int r = 0; r < g.rows; ++r) {
        *os << "\n  ";
        // The ink is stored row by row without gaps, so the pixel in row 2, column 3 of a glyph 5
        // wide is entry 13.
        for (int c = 0; c < g.width; ++c) *os << (g.ink[std::size_t(r * g.width + c)] ? '#' : '.');
    }
}
}  // namespace platform

namespace {

const platform::RasterFont& freetype() {
    // Built on first use and shared by all tests here. The face and the size 11 must match those
    // the checked-in strike was made with, or every comparison fails.
    static const platform::RasterFont font("Liberation Sans", platform::liberation_sans_regular_data(), 11);
    return font;
}

// The line ends are dropped, so texts that differ only in a final newline give equal lists.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(CaptionGlyphs, CheckedInSourceIsWhatTheGeneratorWritesNow) {
    // Opened in binary so that line ends are compared as they are stored.
    std::ifstream in(ORVENIT_CAPTION_GLYPHS, std::ios::binary);
    ASSERT_TRUE(in) << ORVENIT_CAPTION_GLYPHS;
    std::stringstream checked_in;
    checked_in << in.rdbuf();
    const std::string generated = glyph_strike_source(freetype(), caption_characters());
    if (checked_in.str() == generated) return;
    // Where they part, rather than two whole files.
    const std::vector<std::string> have = lines(checked_in.str()), want = lines(generated);
    // Declared outside the loop because the report needs where it stopped. If one text is the
    // beginning of the other, it stops at the shorter one's end and that side shows as "(end of
    // file)".
    std::size_t i = 0;
    while (i < have.size() && i < want.size() && have[i] == want[i]) ++i;
    ADD_FAILURE() << ORVENIT_CAPTION_GLYPHS << " is not what orvenit-glyph-strike writes; at line " << i + 1
                  << "\n  checked in: " << (i < have.size() ? have[i] : "(end of file)")
                  << "\n  generated:  " << (i < want.size() ? want[i] : "(end of file)");
}

TEST(CaptionGlyphs, EveryGlyphIsFreeTypesBitForBit) {
    const platform::GlyphStrike& strike = picture_font();
    const std::u32string characters = caption_characters();
    // The order counts as well as the content: the strike must list its codes as
    // caption_characters gives them.
    EXPECT_EQ(strike.codes(), std::vector<char32_t>(characters.begin(), characters.end()));
    for (char32_t c : characters) EXPECT_EQ(strike.glyph(c), freetype().glyph(c)) << "U+" << std::hex << unsigned(c);
    // The glyph drawn for characters the strike lacks is compared separately, as the loop over
    // known characters never reaches it.
    EXPECT_EQ(strike.replacement(), freetype().missing_glyph());
    EXPECT_EQ(strike.ascent(), freetype().ascent());
    EXPECT_EQ(strike.cell_height(), freetype().cell_height());
}

TEST(CaptionGlyphs, TextIsDrawnAsFreeTypeDrawsIt) {
    const char* const texts[] = {
        "Rastl.1",
        "Rastl.2",
        "Rastl.3",
        "Rastl.4",
        "Strom 1",
        "linearita = -20",
        "vyska = 28, sub = 180",
        "Klíčok",
        "ĽUBOŠ ťahá ďatelinu, Ŕ Ĺ ô ä",
        "\xE4\xB8\xAD",  // a character neither has: the face's empty box
        "a\377b",        // a malformed byte (octal FF), U+FFFD, which the face lacks too
    };
    for (const char* text : texts) {
        // Both bitmaps start out alike and get the same colours, position and text, so a differing
        // pixel can come only from the font.
        platform::Bitmap with_strike(160, 20), with_freetype(160, 20);
        platform::Canvas strike(with_strike, picture_font(), platform::clBlack);
        platform::Canvas engine(with_freetype, freetype(), platform::clBlack);
        // With a silver background the area each text fills shows in the pixels, so a wrong
        // advance or cell height is caught even where the ink agrees.
        strike.brush.color = engine.brush.color = platform::clSilver;  // the cell shows
        strike.text_out(2, 3, text);
        engine.text_out(2, 3, text);
        EXPECT_EQ(strike.text_width(text), engine.text_width(text)) << text;
        EXPECT_TRUE(with_strike == with_freetype) << text;
        // Two untouched bitmaps would also be equal, so this makes sure the comparison above had
        // something to compare.
        EXPECT_FALSE(with_strike == platform::Bitmap(160, 20)) << text << " drew nothing";
    }
}

}  // namespace
