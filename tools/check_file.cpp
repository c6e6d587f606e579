/*
 * Checks a file against the recipe it carries by drawing the recipe's picture again and comparing
 * the two. check_file reads the recipe, chooses by what it carries and by the file's kind what to
 * draw, and works out magnification and columns from the image size, since a mismatch there is
 * settled before pixels are read. The compare functions then count differences into a Comparison,
 * which check_file words as a verdict. They share one OpenedFile, so each starts through a
 * FileSource, which rewinds it. Failures while reading become text in the verdict, not exceptions
 * for the caller.
 */
#include "tools/check_file.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "picture/construction.h"
#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "raster/gif_reader.h"
#include "raster/png_reader.h"
#include "system/opened_file.h"
#include "system/quote.h"
#include "tools/contact_sheet.h"
#include "tools/output_plan.h"
#include "tools/render_options.h"
#include "tools/sweep.h"

namespace orvenit {

namespace {

// Pixels of row that differ from expected, magnified scale times.
std::uint64_t differing(const platform::Color* row, const platform::Color* expected, std::uint32_t width, int scale) {
    // The row from the file sets the width, and dividing x by scale finds the unmagnified pixel:
    // at scale 3, x 0 to 2 look at expected[0] and x 3 to 5 at expected[1]. So expected must hold
    // at least width / scale pixels, rounded up.
    std::uint64_t count = 0;
    for (std::uint32_t x = 0; x < width; ++x) count += row[x] != expected[x / std::uint32_t(scale)];
    return count;
}

// The magnification at which the file is the picture (or the sheet), if any.
std::optional<int> scale_of(std::uint64_t width, std::uint64_t height, std::uint64_t own_width,
                            std::uint64_t own_height) {
    // Both sides must agree on one k: for an own size of 256x256, a file of 512x512 gives 2, while
    // 512x768 gives nothing. The products are taken in 64 bits, so that a tall magnified sheet
    // does not overflow.
    for (int k = 1; k <= largest_scale; ++k)
        if (width == own_width * std::uint64_t(k) && height == own_height * std::uint64_t(k)) return k;
    return std::nullopt;
}

// A file is exact when the count is zero and trouble is empty. Both can be set at once, as when a
// GIF lacks frames: the count then covers their pixels and trouble names the numbers of frames.
struct Comparison {
    // For an SVG this counts lines, and the verdict gets its unit to match.
    std::uint64_t pixels = 0;  // that differ
    std::string trouble;       // what stopped the comparison, if anything
};

// The opened file as the pixel readers take it: the very file the recipe
// was read from, from its start.
class FileSource : public platform::ByteSource {
public:
    // The recipe has been read through this same object, so its position must go back to the start
    // before a reader takes over. Construct it inside the try block of a comparison, as a failed
    // rewind throws.
    explicit FileSource(platform::OpenedFile& file) : file_(file) {
        if (!file_.rewind()) throw std::runtime_error(file_.error());
    }
    // An error is thrown and not returned as a short count, because the callers would take that
    // for the end of the file. A return of 0 without an error is the end.
    std::size_t read(std::span<unsigned char> bytes) override {
        const std::size_t got = file_.read(bytes.data(), bytes.size());
        if (!file_.error().empty()) throw std::runtime_error(file_.error());
        return got;
    }

private:
    // Borrowed, so the opened file must outlive the source and the reader built on it.
    platform::OpenedFile& file_;
};

// What the readers found, unless the file changed under them: then that is
// the trouble, whatever they found.
Comparison unless_changed(Comparison c, const platform::OpenedFile& file) {
    // Asked after the reading is over, so a change at any point of the comparison counts. The
    // trouble set here makes the verdict "differs" even when no pixel did; a count already made is
    // kept.
    if (file.changed()) c.trouble = platform::changed_while_read;
    return c;
}

// Each row of the PNG against the rows make hands over, one row ahead.
Comparison compare_png(platform::OpenedFile& file, const RecipeInFile& r, int scale,
                       const std::function<void(const std::function<void(const platform::Color*)>&)>& make) {
    // Declared outside the try block, so that the differences counted before a read failure are
    // still reported along with it.
    Comparison c;
    try {
        FileSource source(file);
        platform::PngReader png(source, r.width, r.height);
        // The size the head gave, which the rows expected were made for.
        if (png.width() != r.width || png.height() != r.height) return {0, platform::changed_while_read};
        std::vector<platform::Color> row(png.width());
        // make calls this once for each unmagnified row, from the top, and each call takes scale
        // rows from the file. The drawing thus drives the reading, and neither image has to be
        // held whole. An exception from the reader passes through make to the catch below.
        make([&](const platform::Color* expected) {
            for (int k = 0; k < scale; ++k) {
                png.read_row(row.data());
                c.pixels += differing(row.data(), expected, png.width(), scale);
            }
        });
        // Comes after the last row and before the question about animation chunks, so that the
        // reader has gone through what follows the pixels too.
        png.finish();
        if (!png.animation_chunk().empty())
            c.trouble = "it is an animation (APNG chunk " + platform::quoted(png.animation_chunk()) +
                        "), which viewers show in place of its image";
    } catch (const std::exception& e) {
        c.trouble = std::string("its image cannot be read (") + e.what() + ")";
    }
    return unless_changed(c, file);
}

// The drawing side sets the pace here as well: each frame it makes pulls one from the file. Growth
// is looked at before the sweep, and with neither the file should have a single frame, the picture
// itself.
Comparison compare_gif(platform::OpenedFile& file, const RecipeInFile& r, int scale, Picture& picture,
                       const std::optional<Sweep>& s, const std::optional<GrowthFrames>& grows) {
    Comparison c;
    try {
        FileSource source(file);
        platform::GifReader gif(source, int(r.width), int(r.height));
        if (std::uint32_t(gif.width()) != r.width || std::uint32_t(gif.height()) != r.height)
            return {0, platform::changed_while_read};
        const std::uint64_t frame_pixels = std::uint64_t(gif.width()) * std::uint64_t(gif.height());
        int frames = 0, expected_frames = 0;
        // A frame the file lacks counts with all its magnified pixels. With 3 frames in the file
        // and 5 in the recipe, at 256x256 and x1, the two missing add 2 * 65536 = 131072.
        const auto compare = [&](const platform::Bitmap& expected) {
            ++expected_frames;
            const platform::Bitmap* frame = gif.next_frame();
            if (!frame) {
                c.pixels += frame_pixels;  // a frame missing
                return;
            }
            ++frames;
            for (int y = 0; y < frame->height(); ++y)
                c.pixels += differing(frame->row(y), expected.row(y / scale), std::uint32_t(frame->width()), scale);
        };
        if (grows) {
            Construction construction(picture.recipe(), picture_font(), platform::clBlack);
            growth(construction, *grows, [&](const platform::Bitmap& frame, const std::string&) { compare(frame); });
        } else if (s) {
            sweep(picture, *s, [&](const platform::Bitmap& frame, const std::string&) { compare(frame); });
        } else {
            compare(picture.bitmap());
        }
        // Frames left over are looked for only when none was missing, since otherwise the file has
        // already run out. Reading on to the end also gives frames its full number for the
        // message.
        if (frames == expected_frames)
            while (gif.next_frame()) {
                c.pixels += frame_pixels;  // a frame too many
                ++frames;
            }
        if (frames != expected_frames)
            c.trouble = "it has " + std::to_string(frames) + " frames, its recipe " + std::to_string(expected_frames);
        else if (!gif.shown_otherwise().empty()) c.trouble = gif.shown_otherwise();
    } catch (const std::exception& e) {
        c.trouble = std::string("its image cannot be read (") + e.what() + ")";
    }
    return unless_changed(c, file);
}

// The lines of the file that differ from those of own, counted in order as
// the file is read, a piece at a time: whatever the file's size or its
// lines' lengths, only a piece of it is held.
Comparison compare_lines(platform::OpenedFile& file, std::string_view own) {
    // Views into own, which must stay alive for the whole call. A newline at the end of own does
    // not add an empty line: "a\nb\n" and "a\nb" both give two.
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < own.size();) {
        const std::size_t end = std::min(own.find('\n', at), own.size());
        lines.push_back(own.substr(at, end - at));
        at = end + 1;
    }
    Comparison c;
    std::size_t line = 0, column = 0;  // in the file, of the byte next read
    bool same = true;                  // the file's line so far is own's
    // Judges the line just finished. The length is compared too, because a line cut short matches
    // in all the bytes it has: "c" against "cd" leaves same true with column 1, not 2. Lines pair
    // up by position, so one inserted near the top makes the later ones differ as well, unless
    // neighbours are alike.
    const auto line_ends = [&] {
        c.pixels += !(same && line < lines.size() && column == lines[line].size());
        ++line;
        column = 0;
        same = true;
    };
    try {
        FileSource source(file);
        std::vector<unsigned char> piece(64 * 1024);
        bool open_line = false;  // bytes after the last newline
        while (const std::size_t got = source.read(piece)) {
            for (std::size_t i = 0; i < got; ++i) {
                const char byte = char(piece[i]);
                if (byte == '\n') {
                    line_ends();
                    open_line = false;
                    continue;
                }
                open_line = true;
                // The tests run in this order to keep both indexes in range: a file with more or
                // longer lines than own stops at a bound before the byte is looked up. Once false,
                // same stays so until the next line.
                same = same && line < lines.size() && column < lines[line].size() && lines[line][column] == byte;
                ++column;
            }
        }
        // A last line without a newline still has to be judged. After a final newline there is
        // nothing open, so no empty line is counted as extra.
        if (open_line) line_ends();
        if (line < lines.size()) c.pixels += lines.size() - line;  // lines missing
    } catch (const std::exception& e) {
        c.trouble = std::string("it cannot be read (") + e.what() + ")";
    }
    return unless_changed(c, file);
}

}  // namespace

// The order of the tests matters: a file without a recipe ends first, then one that viewers show
// otherwise, then grids of variations, constructions, and last plain pictures and sweeps. Each
// branch returns its own verdict, so a later one can rely on the earlier kinds being gone.
CheckResult check_file(const std::string& path) {
    // Opened once: the recipe and the pixels are read from the same file.
    platform::OpenedFile opened(path);
    const RecipeInFile r = read_recipe_from_file(opened);
    const std::string file = platform::quoted_path(path);
    if (!r.carried) return {CheckResult::no_recipe, english_message(r, path)};
    const CarriedRecipe& carried = *r.carried;
    const std::string line = write_carried_line(carried);

    RandomSource source;  // a scratch one: the recipe names how many values were drawn
    Picture picture(picture_font(), source, platform::clBlack);
    picture.draw(carried.recipe);
    // The trouble follows a semicolon after a count and a colon without one, as in "differs from …
    // in 12 pixels; it has …" and "differs from …: it has …".
    const auto verdict = [&](const Comparison& c, const std::string& what, const std::string& unit) -> CheckResult {
        if (!c.pixels && c.trouble.empty()) return {CheckResult::exact, file + " is exact: " + line + what};
        std::string said = file + " differs from " + line + what;
        if (c.pixels) said += " in " + std::to_string(c.pixels) + " " + unit;
        if (!c.trouble.empty()) said += (c.pixels ? "; " : ": ") + c.trouble;
        return {CheckResult::differs, said};
    };
    // Used when no magnification fits, before any pixel is compared; what says which image the
    // size was measured against.
    const auto wrong_size = [&](const std::string& what) -> CheckResult {
        return {CheckResult::differs, file + " differs from " + line + ": it is " + std::to_string(r.width) + "x" +
                                          std::to_string(r.height) + " pixels, not " + what + " at x1 to x" +
                                          std::to_string(largest_scale)};
    };

    // What viewers show otherwise than the pixels is not the picture, whatever
    // the pixels are.
    if (!r.shown_otherwise.empty())
        return {CheckResult::differs, file + " differs from " + line + ": " + r.shown_otherwise};

    if (carried.variations) {
        // A grid of variations: a sheet of its count, its columns and
        // magnification those its size allows; only a PNG is one.
        if (r.kind != FileKind::png)
            return {CheckResult::differs, file + " differs from " + line + ": a grid of variations is a PNG sheet"};
        const int frames = *carried.variations;
        // Tries column counts upwards and takes the first whose sheet has the file's size at a
        // whole magnification. Five variations, with cells of 256 and gaps of 8, saved in two
        // columns at x2 are 2 * (8 + 2 * 264) = 1072 wide. One column is 272 wide, which does not
        // divide 1072, so the search moves on to two and finds x2.
        for (int columns = 1; columns <= std::min(frames, most_columns); ++columns) {
            const ContactSheet sheet(frames, columns, Picture::side, Picture::side);
            const auto scale = scale_of(r.width, r.height, std::uint64_t(sheet.width()), std::uint64_t(sheet.height()));
            if (!scale) continue;
            const Comparison c = compare_png(
                opened, r, *scale, [&](const auto& row) { draw_variations_sheet(picture, frames, sheet, row); });
            return verdict(c,
                           " as a sheet of " + std::to_string(columns) + (columns == 1 ? " column" : " columns") +
                               " at x" + std::to_string(*scale),
                           c.pixels == 1 ? "pixel" : "pixels");
        }
        return wrong_size("a contact sheet of its " + std::to_string(frames) + " variations");
    }
    if (carried.growth) {
        // A construction: a GIF of its frames, or a PNG sheet of them.
        if (r.kind == FileKind::svg)
            return {CheckResult::differs,
                    file + " differs from " + line + ": a construction is a GIF animation or a PNG sheet"};
        // The number of frames depends on the recipe's first value as well as on the growth
        // settings, so it is worked out for this recipe before the sheet's layout can be.
        const int frames = int(growth_frame_count(*carried.growth, carried.recipe.values[0]));
        if (r.kind == FileKind::gif) {
            const auto scale = scale_of(r.width, r.height, Picture::side, Picture::side);
            if (!scale) return wrong_size("the animation");
            const Comparison c = compare_gif(opened, r, *scale, picture, std::nullopt, carried.growth);
            return verdict(c, " at x" + std::to_string(*scale), c.pixels == 1 ? "pixel" : "pixels");
        }
        for (int columns = 1; columns <= std::min(frames, most_columns); ++columns) {
            const ContactSheet sheet(frames, columns, Picture::side, Picture::side);
            const auto scale = scale_of(r.width, r.height, std::uint64_t(sheet.width()), std::uint64_t(sheet.height()));
            if (!scale) continue;
            // Made after the size has matched, so column counts that do not fit cost no drawing.
            Construction construction(carried.recipe, picture_font(), platform::clBlack);
            const Comparison c = compare_png(opened, r, *scale, [&](const auto& row) {
                draw_growth_sheet(construction, *carried.growth, sheet, row);
            });
            return verdict(c,
                           " as a sheet of " + std::to_string(columns) + (columns == 1 ? " column" : " columns") +
                               " at x" + std::to_string(*scale),
                           c.pixels == 1 ? "pixel" : "pixels");
        }
        return wrong_size("a contact sheet of its " + std::to_string(frames) + " frames");
    }
    switch (r.kind) {
        case FileKind::svg: {
            // The drawing is made at the width the file itself states, so an SVG saved at another
            // size can still be exact. A width that cannot be read falls back to the default size.
            const std::int64_t size = parse_millimetres(r.svg_width).value_or(svg_default_size_um);
            const Comparison c = compare_lines(opened, recipe_svg(carried.recipe, size));
            return verdict(c, " at " + millimetres(size),
                           c.pixels == 1 ? "line of its drawing" : "lines of its drawing");
        }
        case FileKind::gif: {
            const auto scale = scale_of(r.width, r.height, Picture::side, Picture::side);
            if (!scale) return wrong_size(carried.sweep ? "the animation" : "the picture");
            const Comparison c = compare_gif(opened, r, *scale, picture, carried.sweep, std::nullopt);
            return verdict(c, " at x" + std::to_string(*scale), c.pixels == 1 ? "pixel" : "pixels");
        }
        // Leaves the switch for the code below, which tells a single picture from a sweep's sheet.
        case FileKind::png: break;
    }
    if (!carried.sweep) {
        const auto scale = scale_of(r.width, r.height, Picture::side, Picture::side);
        if (!scale) return wrong_size("the picture");
        const Comparison c = compare_png(opened, r, *scale, [&](const auto& row) {
            for (int y = 0; y < Picture::side; ++y) row(picture.bitmap().row(y));
        });
        return verdict(c, " at x" + std::to_string(*scale), c.pixels == 1 ? "pixel" : "pixels");
    }
    // A sheet: its columns and magnification are those its size allows.
    const int frames = sweep_frame_count(*carried.sweep);
    for (int columns = 1; columns <= std::min(frames, most_columns); ++columns) {
        const ContactSheet sheet(frames, columns, Picture::side, Picture::side);
        const auto scale = scale_of(r.width, r.height, std::uint64_t(sheet.width()), std::uint64_t(sheet.height()));
        if (!scale) continue;
        const Comparison c = compare_png(opened, r, *scale, [&](const auto& row) {
            draw_contact_sheet(picture, *carried.sweep, sheet, frames, row);
        });
        return verdict(c,
                       " as a sheet of " + std::to_string(columns) + (columns == 1 ? " column" : " columns") + " at x" +
                           std::to_string(*scale),
                       c.pixels == 1 ? "pixel" : "pixels");
    }
    // Reached when no column count gives the file's size at an allowed magnification.
    return wrong_size("a contact sheet of its " + std::to_string(frames) + " frames");
}

}  // namespace orvenit
