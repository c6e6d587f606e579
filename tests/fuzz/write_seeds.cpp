// The fuzz targets' first inputs, made by Orvenit's own writers (a recipe,
// a PNG, an SVG and a GIF carrying it, a settings file) and the crafted files
// that once hurt the readers: write-seeds FOLDER puts each target's into
// FOLDER/TARGET/.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Unit1/form/settings_file.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "raster/gif_encoder.h"
#include "raster/png_encoder.h"
#include "tests/crafted_files.h"
#include "tests/deflated.h"

namespace fs = std::filesystem;
using png_chunks::Bytes;

namespace {

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Makes the target's folder on first use and leaves it alone afterwards, so seeds can be written
// in any order. A seed of the same name is replaced.
void write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

// Each target gets a folder of its own because replay reads only the files directly inside a
// folder given to it, not those in subfolders.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write-seeds FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    // The parsed results are dereferenced untested here and below, so these literals must stay
    // valid recipes when the format changes.
    const orvenit::CarriedRecipe picture{*orvenit::parse_recipe("orv1.v10.l5.d2.s0.r0.f1").recipe, std::nullopt,
                                         std::nullopt};
    const orvenit::CarriedRecipe sweep = *orvenit::parse_carried_line(
        "orv1.v10.l5.d2.s-140.r0.f0 sweep sub=-140..180/1");
    const orvenit::CarriedRecipe grid = *orvenit::parse_carried_line("orv1.v10.l5.d2.s0.r0.f1 variations 9");

    // Written by write_carried_line, these seeds already have the one spelling the recipe target
    // demands of a line that parses.
    write(out / "recipe", "picture", bytes_of(orvenit::write_carried_line(picture)));
    write(out / "recipe", "sweep", bytes_of(orvenit::write_carried_line(sweep)));
    write(out / "recipe", "variations", bytes_of(orvenit::write_carried_line(grid)));
    // Given as plain text, since its prefix is orv0 where the seeds above have orv1.
    write(out / "recipe", "old_format", bytes_of("orv0.v10.l5.d2.s0.r0.f1"));

    // A small picture: a fuzzer goes further on few pixels.
    platform::Bitmap bitmap(8, 6);
    bitmap.set_pixel(1, 1, platform::clBlue);
    bitmap.set_pixel(5, 4, platform::clBlack);
    const Bytes png = platform::encode_png(bitmap, 2, platform::png_palette_of(bitmap), orvenit::png_texts(picture));
    const Bytes rgb_png = platform::encode_png(bitmap, 1, {}, orvenit::png_texts(sweep));
    // The palette takes in the bitmap's colours before the writer is given it, and finish comes
    // before sink.bytes is read below: gif_blocks walks to the 0x3B trailer and throws if the
    // bytes end first.
    platform::GifPalette palette;
    palette.add(bitmap);
    platform::MemorySink sink;
    platform::GifWriter gif(sink, bitmap.width(), bitmap.height(), 1, palette, 10, orvenit::gif_comment(sweep));
    gif.write_frame(bitmap);
    gif.write_frame(bitmap);
    gif.finish();
    const Bytes svg = bytes_of(orvenit::recipe_svg(picture.recipe));
    // The recipe compressed after the image data, as re-saving programs
    // write it, so that the fuzzer reaches the inflating.
    const Bytes plain = platform::encode_png(bitmap, 1, platform::png_palette_of(bitmap), {});
    // The null byte ends the keyword, as PNG text chunks require. In the zTXt chunk the zero after
    // it is the compression method, deflate.
    const std::string keyword = std::string(orvenit::recipe_keyword) + '\0';
    const std::string compressed = deflated(orvenit::write_carried_line(picture));

    // The crafted entries each change one thing in a good file. The interlaced header keeps its
    // size, 16 x 12 being the 8 x 6 bitmap doubled, so only the flag differs. 65535 is the most a
    // GIF's two-byte sizes hold. png_before needs the chunk type it is given to be present: png
    // has a tEXt chunk from its recipe, while plain carries no text, leaving the compressed recipe
    // as its only one.
    const std::vector<std::pair<std::string, Bytes>> pictures = {
        {"picture.png", png},
        {"rgb.png", rgb_png},
        {"animation.gif", sink.bytes},
        {"picture.svg", svg},
        {"second_header.png", crafted::png_before(png, "tEXt", png_chunks::chunk("IHDR", "abcd"))},
        {"interlaced.png", crafted::png_header_set(png, 16, 12, true)},
        {"apng.png", crafted::png_before(png, "IDAT", png_chunks::chunk("acTL", crafted::be32({1, 0})))},
        {"gamma.png", crafted::png_before(png, "IDAT", png_chunks::chunk("gAMA", crafted::be32({10000})))},
        {"disposed.gif", crafted::gif_disposed(sink.bytes, 3)},
        {"large_frame.gif", crafted::gif_frame_size(sink.bytes, 65535, 65535)},
        {"ztxt.png", crafted::png_before(plain, "IEND", png_chunks::chunk("zTXt", keyword + '\0' + compressed))},
        {"itxt_compressed.png",
         crafted::png_before(plain, "IEND", png_chunks::chunk("iTXt", keyword + "\1\0\0\0" + compressed))},
    };
    // The name's ending picks the pixel reader, so a new entry needs the right one. The SVG goes
    // to recipe_in_file alone.
    for (const auto& [name, bytes] : pictures) {
        write(out / "recipe_in_file", name, bytes);
        if (name.ends_with(".png")) write(out / "png_reader", name, bytes);
        if (name.ends_with(".gif")) write(out / "gif_reader", name, bytes);
    }

    write(out / "settings_file", "magnification", bytes_of(form::settings_text(3)));
    // save_folder is the key the settings target looks up, here with a value that is not all
    // ASCII.
    write(out / "settings_file", "values",
          bytes_of(form::with_setting(form::settings_text(2), "save_folder", "/home/a/Obrázky")));
    return 0;
}
