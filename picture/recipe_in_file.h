#pragma once
// The recipe a picture file carries, so that a PNG, SVG or GIF Orvenit wrote
// can be opened or checked to get the very picture back.
//
// What is carried is one line of printable ASCII, the same in every format:
//
//   orv1.v10.l5.d2.s0.r0.f1                       a picture
//   orv1.v10.l5.d2.s-140.r0.f0 sweep sub=-140..180/1
//                                                 a contact sheet or GIF sweep:
//                                                 its first frame, and the sweep
//   orv1.v10.l5.d2.s0.r0.f1 variations 9          a grid of variations and their count
//   orv1.v10.l5.d2.s0.r0.f1 growth steps          the picture's construction, a frame
//                                                 after every step (segments, plants)
//
// A PNG holds it in a tEXt chunk of keyword recipe_keyword before its image
// data, beside a tEXt "Software" = "Orvenit VERSION"; an SVG in
// <metadata id="orvenit-recipe"> (and the recipe alone in its <title>); a GIF
// in a comment extension "orvenit-recipe: LINE" before its first image.
// Read back, a PNG's recipe counts in a tEXt, zTXt or iTXt chunk, compressed
// or not, before or after the image data, where re-saving programs move it.
// Nothing in it varies between runs or systems.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "picture/construction.h"
#include "picture/recipe.h"
#include "raster/png_encoder.h"

namespace platform {
class OpenedFile;  // system/opened_file.h
}

namespace orvenit {

// The PNG tEXt keyword, the SVG metadata's id and the GIF comment's prefix.
inline constexpr std::string_view recipe_keyword = "orvenit-recipe";
// The most bytes of a file read to find its recipe: the recipe sits in the
// first few hundred bytes of every file Orvenit writes; other programs may
// add chunks before it, but a head larger than this is refused, never read
// on, however large the file.
inline constexpr std::size_t recipe_head_limit = 256 * 1024;
// The longest carried line accepted; Orvenit's are under a hundred bytes.
inline constexpr std::size_t longest_carried_line = 200;
// The most variations a grid's file carries: as many as the renderer puts
// on one sheet.
inline constexpr int most_variations = 64;

// A slider moved from `from` to `to`, `step` at a time (at least 1): one
// frame for each value.
struct Sweep {
    std::size_t parameter = 0;  // index into parameters
    std::int32_t from = 0, to = 0, step = 1;

    bool operator==(const Sweep&) const = default;
};

// What a file carries: the picture's recipe (of the first frame, for a
// sweep) and, for a sheet or an animation, what it shows.
struct CarriedRecipe {
    // With a constructor, so that each kind of file names only what it carries.
    CarriedRecipe(const Recipe& recipe = {}, std::optional<Sweep> sweep = std::nullopt,
                  std::optional<std::int32_t> variations = std::nullopt,
                  std::optional<GrowthFrames> growth = std::nullopt)
        : recipe(recipe), sweep(sweep), variations(variations), growth(growth) {}

    Recipe recipe;
    std::optional<Sweep> sweep;
    std::optional<std::int32_t> variations;  // a grid of this many variations
    std::optional<GrowthFrames> growth;      // the picture's construction, in these frames

    bool operator==(const CarriedRecipe&) const = default;
};

// The line as files carry it, and read back strictly (nothing else is one).
std::string write_carried_line(const CarriedRecipe& carried);
std::optional<CarriedRecipe> parse_carried_line(std::string_view line);
// "sub=-140..180/1"
std::string write_sweep(const Sweep& sweep);

// The text chunks every PNG Orvenit writes carries, in order: Software, then
// the recipe line.
std::vector<platform::PngText> png_texts(const CarriedRecipe& carried);
// "Orvenit VERSION"
std::string software_text();
// The GIF comment: "orvenit-recipe: LINE".
std::string gif_comment(const CarriedRecipe& carried);

enum class FileKind { png, svg, gif };

// Why a file gives no recipe.
enum class RecipeProblem {
    not_picture,  // not a PNG, SVG or GIF
    no_recipe,    // a picture, but it carries no recipe (another program's, or stripped)
    bad_recipe,   // it carries a line that is not a recipe
    too_large,    // its head, before the image, is larger than recipe_head_limit, or it has too many chunks
    unreadable,   // it cannot be read, or ends inside its head or is damaged there
};

struct RecipeInFile {
    std::optional<CarriedRecipe> carried;  // set when problem is not
    std::optional<RecipeProblem> problem;
    std::string detail;                       // English words on the problem, values quoted ("chunk 'tEXt' ends early")
    std::optional<RecipeError> recipe_error;  // for bad_recipe, when the recipe itself is wrong
    FileKind kind = FileKind::png;            // for a picture
    std::uint32_t width = 0, height = 0;      // PNG and GIF: the pixels as written
    std::string svg_width, svg_height;        // SVG: the width and height attributes as written
    // PNG: the first chunk found before the image data that makes viewers
    // show the picture otherwise than its pixels (an animation, a gamma or
    // primaries other than sRGB's, a colour profile, interlacing), in words;
    // empty when there is none. The recipe is read all the same.
    std::string shown_otherwise;
};

// The recipe a file carries, from its first bytes: head holds the file's
// start (at most recipe_head_limit bytes are looked at before a PNG's image
// data; after it, its chunks as far as head holds them) and whole tells
// whether that is the whole file. Only a PNG's chunks up to IEND (stepping
// over the image data, whose CRCs are left to the pixel reader), an
// SVG's head up to its first drawing and a GIF's blocks before its first
// image are read. A compressed recipe is inflated where the build has zlib.
RecipeInFile read_recipe_in_file(std::span<const unsigned char> head, bool whole);
// The same for an opened file, from its start: at most recipe_head_limit
// bytes of its head are read, and after a PNG's image data only its chunks'
// headers and its recipe's chunk, each at its offset. A file that cannot be
// read is unreadable with the system's reason; one that changed while it
// was read is unreadable, platform::changed_while_read.
RecipeInFile read_recipe_from_file(platform::OpenedFile& file);
// The same for the file at path (UTF-8), opened once for it.
RecipeInFile read_recipe_from_file(const std::string& path);

// One line on a problem (the file's name quoted), in English, with the
// detail, for the renderer and the terminal: "'a.png' carries no recipe: ...".
// The windows and the page say it in their language
// (Unit1/form/recipe_messages.h).
std::string english_message(const RecipeInFile& result, std::string_view file_name);

}  // namespace orvenit
