#pragma once
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "raster/glyph_source.h"

namespace platform {

// A TrueType face rendered by FreeType in one pixel size, monochrome, so that
// text on a bitmap holds only the two colors it is drawn with. Kept apart
// from the platform layer so that only programs that render fonts at run time
// carry the font engine.
class RasterFont final : public GlyphSource {
public:
    // The face is read from font file bytes that outlive the font; name only
    // names it in messages. pixel_height is the character height (the em), as
    // Windows' negative font height; 8 points at 96 pixels per inch give 11.
    RasterFont(std::string name, std::span<const unsigned char> file, int pixel_height);
    ~RasterFont() override;
    RasterFont(const RasterFont&) = delete;
    RasterFont& operator=(const RasterFont&) = delete;

    int ascent() const override { return ascent_; }
    int cell_height() const override { return ascent_ + descent_; }
    // A character the face lacks gets its missing_glyph().
    const Glyph& glyph(char32_t code) const override;
    // The face's own glyph for characters it lacks (.notdef, glyph 0).
    const Glyph& missing_glyph() const;
    const std::string& name() const { return name_; }

private:
    struct Library;
    const Glyph& rendered(unsigned index) const;

    std::string name_;
    std::unique_ptr<Library> ft_;
    int ascent_ = 0;
    int descent_ = 0;
    mutable std::unordered_map<unsigned, Glyph> cache_;  // by glyph index
};

}  // namespace platform
