#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platforma {

// A TrueType face rendered by FreeType in one pixel size, monochrome, so that
// text on a bitmap holds only the two colours it is drawn with.
class RasterFont {
public:
    struct Glyph {
        int left = 0;     // from the pen position to the first column
        int top = 0;      // from the baseline up to the first row
        int width = 0;
        int rows = 0;
        int advance = 0;  // whole pixels, hinted
        std::vector<std::uint8_t> ink;  // rows * width, 1 where the glyph is drawn
    };

    // The face is read from font file bytes that outlive the font; name only
    // names it in messages. pixel_height is the character height (the em), as
    // Windows' negative font height; 8 points at 96 pixels per inch give 11.
    RasterFont(std::string name, std::span<const unsigned char> file, int pixel_height);
    ~RasterFont();
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    int ascent() const { return ascent_; }
    int cell_height() const { return ascent_ + descent_; }
    int text_width(std::u32string_view text) const;
    const Glyph& glyph(char32_t code) const;
    const std::string& name() const { return name_; }

private:
    struct Library;
    std::string name_;
    std::unique_ptr<Library> ft_;
    int ascent_ = 0;
    int descent_ = 0;
    mutable std::unordered_map<char32_t, Glyph> cache_;
};

// Decodes UTF-8; a malformed byte stands for itself as U+FFFD.
std::u32string decode_utf8(std::string_view text);

}  // namespace platforma
