#include "tools/check_file.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "system/file_head.h"
#include "raster/gif_reader.h"
#include "raster/png_reader.h"
#include "system/quote.h"
#include "tools/contact_sheet.h"
#include "tools/output_plan.h"
#include "tools/render_options.h"
#include "tools/sweep.h"

namespace orvenit {

namespace {

// Pixels of row that differ from expected, magnified scale times.
std::uint64_t differing(const platform::Color* row, const platform::Color* expected, std::uint32_t width, int scale) {
    std::uint64_t count = 0;
    for (std::uint32_t x = 0; x < width; ++x) count += row[x] != expected[x / std::uint32_t(scale)];
    return count;
}

// The magnification at which the file is the picture (or the sheet), if any.
std::optional<int> scale_of(std::uint64_t width, std::uint64_t height, std::uint64_t own_width,
                            std::uint64_t own_height) {
    for (int k = 1; k <= largest_scale; ++k)
        if (width == own_width * std::uint64_t(k) && height == own_height * std::uint64_t(k)) return k;
    return std::nullopt;
}

struct Comparison {
    std::uint64_t pixels = 0;  // that differ
    std::string trouble;       // what stopped the comparison, if anything
};

// Each row of the PNG against the rows make hands over, one row ahead.
Comparison compare_png(const std::string& path, int scale,
                       const std::function<void(const std::function<void(const platform::Color*)>&)>& make) {
    Comparison c;
    try {
        platform::PngReader png(path);
        std::vector<platform::Color> row(png.width());
        make([&](const platform::Color* expected) {
            for (int k = 0; k < scale; ++k) {
                png.read_row(row.data());
                c.pixels += differing(row.data(), expected, png.width(), scale);
            }
        });
        png.finish();
    } catch (const std::exception& e) {
        c.trouble = std::string("its image cannot be read (") + e.what() + ")";
    }
    return c;
}

Comparison compare_gif(const std::string& path, int scale, Picture& picture, const std::optional<Sweep>& s) {
    Comparison c;
    try {
        platform::GifReader gif(path);
        const std::uint64_t frame_pixels = std::uint64_t(gif.width()) * std::uint64_t(gif.height());
        int frames = 0, expected_frames = 0;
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
        if (s) sweep(picture, *s, [&](const platform::Bitmap& frame, const std::string&) { compare(frame); });
        else compare(picture.bitmap());
        if (frames == expected_frames)
            while (gif.next_frame()) {
                c.pixels += frame_pixels;  // a frame too many
                ++frames;
            }
        if (frames != expected_frames)
            c.trouble = "it has " + std::to_string(frames) + " frames, its recipe " + std::to_string(expected_frames);
    } catch (const std::exception& e) {
        c.trouble = std::string("its image cannot be read (") + e.what() + ")";
    }
    return c;
}

// The lines of two texts that differ, counted in order.
std::uint64_t differing_lines(std::string_view a, std::string_view b) {
    const auto lines = [](std::string_view text) {
        std::vector<std::string_view> out;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            out.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return out;
    };
    const auto x = lines(a), y = lines(b);
    std::uint64_t count = std::max(x.size(), y.size()) - std::min(x.size(), y.size());
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) count += x[i] != y[i];
    return count;
}

}  // namespace

CheckResult check_file(const std::string& path) {
    const RecipeInFile r = read_recipe_from_file(path);
    const std::string file = platform::quoted_path(path);
    if (!r.carried) return {CheckResult::no_recipe, english_message(r, path)};
    const CarriedRecipe& carried = *r.carried;
    const std::string line = write_carried_line(carried);

    RandomSource source;  // a scratch one: the recipe names how many values were drawn
    Picture picture(picture_font(), source, platform::clBlack);
    picture.draw(carried.recipe);
    const auto verdict = [&](const Comparison& c, const std::string& what, const std::string& unit) -> CheckResult {
        if (!c.pixels && c.trouble.empty()) return {CheckResult::exact, file + " is exact: " + line + what};
        std::string said = file + " differs from " + line + what;
        if (c.pixels) said += " in " + std::to_string(c.pixels) + " " + unit;
        if (!c.trouble.empty()) said += (c.pixels ? "; " : ": ") + c.trouble;
        return {CheckResult::differs, said};
    };
    const auto wrong_size = [&](const std::string& what) -> CheckResult {
        return {CheckResult::differs, file + " differs from " + line + ": it is " + std::to_string(r.width) + "x" +
                                          std::to_string(r.height) + " pixels, not " + what + " at x1 to x" +
                                          std::to_string(largest_scale)};
    };

    if (carried.variations) {
        // A grid of variations: a sheet of its count, its columns and
        // magnification those its size allows; only a PNG is one.
        if (r.kind != FileKind::png)
            return {CheckResult::differs, file + " differs from " + line + ": a grid of variations is a PNG sheet"};
        const int frames = *carried.variations;
        for (int columns = 1; columns <= std::min(frames, most_columns); ++columns) {
            const ContactSheet sheet(frames, columns, Picture::side, Picture::side);
            const auto scale = scale_of(r.width, r.height, std::uint64_t(sheet.width()), std::uint64_t(sheet.height()));
            if (!scale) continue;
            const Comparison c = compare_png(
                path, *scale, [&](const auto& row) { draw_variations_sheet(picture, frames, sheet, row); });
            return verdict(c,
                           " as a sheet of " + std::to_string(columns) + (columns == 1 ? " column" : " columns") +
                               " at x" + std::to_string(*scale),
                           c.pixels == 1 ? "pixel" : "pixels");
        }
        return wrong_size("a contact sheet of its " + std::to_string(frames) + " variations");
    }
    switch (r.kind) {
        case FileKind::svg: {
            const std::int64_t size = parse_millimetres(r.svg_width).value_or(svg_default_size_um);
            const platform::FileHead whole = platform::read_file_head(path, 64 * 1024 * 1024);
            if (!whole.error.empty() || !whole.whole)
                return {CheckResult::differs, file + " differs from " + line + ": it cannot be read whole (" +
                                                  (whole.error.empty() ? "larger than 64 MiB" : whole.error) + ")"};
            const std::string own = recipe_svg(carried.recipe, size);
            const std::string_view text(reinterpret_cast<const char*>(whole.bytes.data()), whole.bytes.size());
            Comparison c;
            c.pixels = differing_lines(text, own);
            return verdict(c, " at " + millimetres(size),
                           c.pixels == 1 ? "line of its drawing" : "lines of its drawing");
        }
        case FileKind::gif: {
            const auto scale = scale_of(r.width, r.height, Picture::side, Picture::side);
            if (!scale) return wrong_size(carried.sweep ? "the animation" : "the picture");
            const Comparison c = compare_gif(path, *scale, picture, carried.sweep);
            return verdict(c, " at x" + std::to_string(*scale), c.pixels == 1 ? "pixel" : "pixels");
        }
        case FileKind::png: break;
    }
    if (!carried.sweep) {
        const auto scale = scale_of(r.width, r.height, Picture::side, Picture::side);
        if (!scale) return wrong_size("the picture");
        const Comparison c = compare_png(path, *scale, [&](const auto& row) {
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
        const Comparison c = compare_png(
            path, *scale, [&](const auto& row) { draw_contact_sheet(picture, *carried.sweep, sheet, frames, row); });
        return verdict(c,
                       " as a sheet of " + std::to_string(columns) + (columns == 1 ? " column" : " columns") + " at x" +
                           std::to_string(*scale),
                       c.pixels == 1 ? "pixel" : "pixels");
    }
    return wrong_size("a contact sheet of its " + std::to_string(frames) + " frames");
}

}  // namespace orvenit
