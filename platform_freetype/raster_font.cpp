/*
 * Turns a font file in memory into one-byte-per-pixel glyphs through FreeType. The constructor
 * opens the face, fixes its size and takes the line metrics from it; both glyph lookups then go
 * through rendered(), which fills a cache on first use. Lookups are const but change the cache and
 * the face's glyph slot, so threads sharing a font need a lock.
 */
#include "platform_freetype/raster_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace platform {

// The face goes before the library that owns it. The null checks matter when the constructor
// throws halfway: ft_ is already built then, so this still runs.
struct RasterFont::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// FT_Error_String gives null when FreeType is built without error texts, hence the number.
std::string freetype_reason(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? text : "FreeType error " + std::to_string(error);
}

// Rounds 1/64 pixels up: 704 gives 11, 705 gives 12.
int ceil_26_6(FT_Pos v) { return int((v + 63) >> 6); }

}  // namespace

RasterFont::RasterFont(std::string name, std::span<const unsigned char> file, int pixel_height)
    : name_(std::move(name)), ft_(std::make_unique<Library>()) {
    if (FT_Error e = FT_Init_FreeType(&ft_->library))
        throw std::runtime_error("cannot start the font engine: " + freetype_reason(e));
    if (FT_Error e = FT_New_Memory_Face(ft_->library, file.data(), FT_Long(file.size()), 0, &ft_->face))
        throw std::runtime_error("cannot load the font " + name_ + ": " + freetype_reason(e));
    if (FT_Error e = FT_Set_Pixel_Sizes(ft_->face, 0, FT_UInt(pixel_height)))
        throw std::runtime_error("cannot size the font " + name_ + ": " + freetype_reason(e));
    const FT_Size_Metrics& m = ft_->face->size->metrics;
    ascent_ = ceil_26_6(m.ascender);
    // FreeType's descender is negative below the baseline, so it is negated before rounding up.
    descent_ = ceil_26_6(-m.descender);
}

RasterFont::~RasterFont() = default;

// Glyph index 0 for a character the face lacks, as FT_Load_Char does.
const Glyph& RasterFont::glyph(char32_t code) const { return rendered(FT_Get_Char_Index(ft_->face, code)); }

const Glyph& RasterFont::missing_glyph() const { return rendered(0); }

const Glyph& RasterFont::rendered(unsigned index) const {
    if (auto it = cache_.find(index); it != cache_.end()) return it->second;
    Glyph g;
    FT_Face face = ft_->face;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        // Rounded to the nearest pixel: 351/64 gives 5, 352/64 gives 6.
        g.advance = int((slot->advance.x + 32) >> 6);
        g.ink.assign(std::size_t(g.width) * std::size_t(g.rows), 0);
        for (int r = 0; r < g.rows; ++r) {
            // The pitch is the signed byte distance between rows, padding included, so it can
            // differ from the width.
            const unsigned char* src = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
            for (int c = 0; c < g.width; ++c) {
                // Mono rows hold eight pixels per byte, leftmost in the top bit: column 10 is bit
                // 5 of byte 1.
                const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[c >> 3] >> (7 - (c & 7))) & 1
                                                                    : src[c] >= 128;
                g.ink[std::size_t(r) * std::size_t(g.width) + std::size_t(c)] = on ? 1 : 0;
            }
        }
    }
    // A glyph that failed to load is cached too and not tried again. References handed out earlier
    // stay valid, since unordered_map never moves its elements.
    return cache_.emplace(index, std::move(g)).first->second;
}

}  // namespace platform
