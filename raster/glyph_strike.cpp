/*
 * Unpacks a compiled-in table of character-drawn glyphs into byte masks once, at construction, so
 * that each later lookup only returns a reference to a stored glyph.
 */
#include "raster/glyph_strike.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

Glyph unpack(const StrikeGlyph& s) {
    // Negative sizes become 0, or the product below would wrap to a huge count.
    Glyph g{s.left, s.top, std::max(s.width, 0), std::max(s.rows, 0), s.advance, {}};
    g.ink.assign(std::size_t(g.width) * std::size_t(g.rows), 0);
    // A short row string leaves the rest blank rather than reading past it.
    const std::size_t spelled = std::min(g.ink.size(), s.ink ? std::strlen(s.ink) : 0);
    for (std::size_t i = 0; i < spelled; ++i) g.ink[i] = s.ink[i] == '#' ? 1 : 0;
    return g;
}

}  // namespace

GlyphStrike::GlyphStrike(const StrikeTable& table)
    : ascent_(table.ascent), descent_(table.descent), replacement_(unpack(table.replacement)) {
    // For a code listed twice the first glyph stays, and codes_ names it once.
    for (const StrikeGlyph& s : table.glyphs)
        if (glyphs_.emplace(s.code, unpack(s)).second) codes_.push_back(s.code);
}

const Glyph& GlyphStrike::glyph(char32_t code) const {
    const auto it = glyphs_.find(code);
    return it != glyphs_.end() ? it->second : replacement_;
}

}  // namespace platform
