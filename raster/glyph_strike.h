#pragma once
#include <span>
#include <unordered_map>
#include <vector>

#include "raster/glyph_source.h"

namespace platform {

// One glyph as a compiled-in table spells it: rows * width characters, row
// after row, '#' for ink and '.' for none, so that a change shows in a diff.
struct StrikeGlyph {
    char32_t code;
    int left;
    int top;
    int width;
    int rows;
    int advance;
    const char* ink;
};

// A face rendered once, in one size, by a generator, and compiled into the
// program: the glyphs it covers and the one drawn for every other character.
struct StrikeTable {
    int ascent;
    int descent;
    StrikeGlyph replacement;  // its code is not looked up
    std::span<const StrikeGlyph> glyphs;
};

// Text from a strike: the same pixels on every machine, no font engine.
class GlyphStrike final : public GlyphSource {
public:
    explicit GlyphStrike(const StrikeTable& table);

    int ascent() const override { return ascent_; }
    int cell_height() const override { return ascent_ + descent_; }
    // The replacement glyph for a character the strike lacks.
    const Glyph& glyph(char32_t code) const override;
    const Glyph& replacement() const { return replacement_; }
    bool covers(char32_t code) const { return glyphs_.contains(code); }
    // The characters covered, in the table's order.
    const std::vector<char32_t>& codes() const { return codes_; }

private:
    int ascent_;
    int descent_;
    Glyph replacement_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<char32_t> codes_;
};

}  // namespace platform
