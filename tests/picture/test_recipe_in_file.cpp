// The recipe a file carries: written by every encoder, read back from the
// file's head alone, and every way a file can fail to give one.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "raster/gif_encoder.h"
#include "raster/png_encoder.h"
#include "system/quote.h"
#include "tests/deflated.h"
#include "tests/png_chunks.h"
#include "tests/scratch_folder.h"

using namespace orvenit;

namespace {

using png_chunks::Bytes;
using png_chunks::chunk;
using png_chunks::joined;
using png_chunks::split_after_header;
using png_chunks::text_chunk;

const Recipe recipe{{20, -7, 40, 90}, 12345, false};
const CarriedRecipe picture_line{recipe, std::nullopt, std::nullopt};
// A sweep's recipe is that of its first frame, so sub is -140 here, where the sweep starts. The 3
// is the index of sub among the parameters, and the line then reads sub=-140..180/1.
const CarriedRecipe sweep_line{{{20, -7, 40, -140}, 12345, false}, Sweep{3, -140, 180, 1}, std::nullopt};

Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

platform::Bitmap small_bitmap() {
    platform::Bitmap b(4, 3);
    b.set_pixel(1, 1, platform::clBlue);
    return b;
}

Bytes png_with(const std::vector<platform::PngText>& texts, int scale = 1) {
    const platform::Bitmap b = small_bitmap();
    return platform::encode_png(b, scale, platform::png_palette_of(b), texts);
}

// The palette has to hold the bitmap's colours before the writer is made, and the sink has the
// whole file only after finish. The 2 is the scale, so the 4 x 3 bitmap gives a GIF of 8 x 6.
Bytes gif_with(const std::string& comment) {
    platform::MemorySink sink;
    const platform::Bitmap b = small_bitmap();
    platform::GifPalette palette;
    palette.add(b);
    platform::GifWriter gif(sink, b.width(), b.height(), 2, palette, 10, comment);
    gif.write_frame(b);
    gif.finish();
    return sink.bytes;
}

}  // namespace

TEST(CarriedLine, IsWrittenAndReadBackStrictly) {
    EXPECT_EQ(write_carried_line(picture_line), "orv1.v20.l-7.d40.s90.r12345.f0");
    EXPECT_EQ(write_carried_line(sweep_line), "orv1.v20.l-7.d40.s-140.r12345.f0 sweep sub=-140..180/1");
    const CarriedRecipe grid{recipe, std::nullopt, 9};
    EXPECT_EQ(write_carried_line(grid), "orv1.v20.l-7.d40.s90.r12345.f0 variations 9");
    const CarriedRecipe growth{recipe, std::nullopt, std::nullopt, GrowthFrames::segments};
    EXPECT_EQ(write_carried_line(growth), "orv1.v20.l-7.d40.s90.r12345.f0 growth segments");
    for (const CarriedRecipe& c : {picture_line, sweep_line, grid, growth,
                                   CarriedRecipe{recipe, std::nullopt, std::nullopt, GrowthFrames::steps},
                                   CarriedRecipe{recipe, std::nullopt, std::nullopt, GrowthFrames::plants}})
        EXPECT_EQ(parse_carried_line(write_carried_line(c)), c) << write_carried_line(c);

    // The sweeps here begin at 90, the recipe's own sub, except the one that breaks that very
    // rule, so that each of the others is refused for its own fault and not for where it starts.
    for (const char* bad : {
             "",
             "orv1.v20.l-7.d40.s90.r12345.f0 ",                       // a space with nothing after
             "orv1.v20.l-7.d40.s90.r12345.f0 sweep sub=90..180",      // the step is always written
             "orv1.v20.l-7.d40.s90.r12345.f0 sweep sub=-140..180/1",  // the first frame stands elsewhere
             "orv1.v20.l-7.d40.s90.r12345.f0 sweep sub=90..181/1",    // beyond the slider
             "orv1.v20.l-7.d40.s90.r12345.f0 sweep sub=90..180/0",
             "orv1.v20.l-7.d40.s90.r12345.f0 sweep sub=90..180/+1",
             "orv1.v20.l-7.d40.s90.r12345.f0 sweep height=90..180/1",
             "orv1.v20.l-7.d40.s90.r12345.f0 variations 0",
             "orv1.v20.l-7.d40.s90.r12345.f0 variations 09",
             "orv1.v20.l-7.d40.s90.r12345.f0 sweep sub=90..180/1 variations 3",
             "orv1.v20.l-7.d40.s90.r12345.f0 colour blue",
             "orv1.v20.l-7.d40.s90.r12345.f0 growth",
             "orv1.v20.l-7.d40.s90.r12345.f0 growth ",
             "orv1.v20.l-7.d40.s90.r12345.f0 growth lines",
             "orv1.v20.l-7.d40.s90.r12345.f0 growth Steps",
             "orv1.v20.l-7.d40.s90.r12345.f0 growth steps ",
             "orv1.v20.l-7.d40.s90.r12345.f0 growth steps variations 3",
             "orv1.v20.l-7.d40.s90.r12345.f0\tsweep sub=90..180/1",
             "orv1.v99.l-7.d40.s90.r12345.f0",
         })
        EXPECT_FALSE(parse_carried_line(bad)) << bad;
}

// What each writer puts in, read back from the file's head.
TEST(RecipeInFile, EveryWriterCarriesItsRecipe) {
    const std::string svg = recipe_svg(recipe);
    // The sizes are those after magnification: 4 x 3 at scale 3 is 12 x 9. For an SVG both are
    // expected to be 0, and its width is kept as the text of its attribute instead.
    const struct {
        const char* writer;
        Bytes file;
        FileKind kind;
        CarriedRecipe carried;
        std::uint32_t width, height;
    } cases[] = {
        {"PNG", png_with(png_texts(picture_line)), FileKind::png, picture_line, 4, 3},
        {"PNG x 3", png_with(png_texts(picture_line), 3), FileKind::png, picture_line, 12, 9},
        {"sheet", png_with(png_texts(sweep_line)), FileKind::png, sweep_line, 4, 3},
        {"GIF", gif_with(gif_comment(sweep_line)), FileKind::gif, sweep_line, 8, 6},
        {"SVG", bytes_of(svg), FileKind::svg, picture_line, 0, 0},
    };
    for (const auto& z : cases) {
        // The flag tells the reader whether the bytes are the entire file or only its start. These
        // files have their recipe complete, so either answer has to give the same result.
        for (bool whole : {true, false}) {
            const RecipeInFile r = read_recipe_in_file(z.file, whole);
            ASSERT_TRUE(r.carried) << z.writer << ": " << english_message(r, z.writer);
            EXPECT_EQ(*r.carried, z.carried) << z.writer;
            EXPECT_EQ(r.kind, z.kind) << z.writer;
            EXPECT_EQ(r.width, z.width) << z.writer;
            EXPECT_EQ(r.height, z.height) << z.writer;
        }
    }
    EXPECT_EQ(read_recipe_in_file(bytes_of(svg), true).svg_width, "67.733mm");
}

TEST(RecipeInFile, PngTextsAreSoftwareThenTheRecipeBeforeTheImage) {
    const Bytes png = png_with(png_texts(sweep_line));
    const std::string text(png.begin(), png.end());
    // The keyword ends in a zero byte, so the text is given with its length: 4 for the type, 8 for
    // Software, 1 for the zero and 8 for the name with its space make 21. Without the length the
    // string would stop at the zero.
    const auto software = text.find(std::string("tEXtSoftware\0Orvenit ", 21));
    const auto line = text.find(std::string("tEXtorvenit-recipe\0", 19) + write_carried_line(sweep_line));
    const auto data = text.find("IDAT");
    ASSERT_NE(software, std::string::npos);
    ASSERT_NE(line, std::string::npos);
    EXPECT_LT(text.find("PLTE"), software);
    EXPECT_LT(software, line);
    EXPECT_LT(line, data);
    EXPECT_EQ(software_text(), std::string("Orvenit ") + ORVENIT_VERSION);
}

// Only the head is needed: a file cut right after its recipe still gives it.
TEST(RecipeInFile, TheHeadAloneIsEnough) {
    const Bytes png = png_with(png_texts(picture_line));
    // A chunk starts with its length of four bytes, so the position of the type less 4 is where
    // the chunk begins. The eight bytes kept from there are the length and the type, and none of
    // the image data.
    const std::size_t data = std::string(png.begin(), png.end()).find("IDAT") - 4;
    const RecipeInFile r = read_recipe_in_file(std::span(png).first(data + 8), false);
    ASSERT_TRUE(r.carried) << english_message(r, "a.png");
    EXPECT_EQ(*r.carried, picture_line);
}

// Re-saving programs move the texts after the image data (ImageMagick) or
// write them as iTXt: the recipe is found wherever PNG allows it, and a
// damaged image data chunk is no concern of the recipe's.
TEST(RecipeInFile, PngRecipeCountsBeforeOrAfterTheImageInTextOrITxt) {
    const Bytes plain = png_with({});
    const Bytes plain_rest = split_after_header(plain).rest;
    // The head is the signature and the IHDR chunk, 8 + 25 = 33 bytes; the rest starts with the
    // next chunk.
    const Bytes head = split_after_header(plain).head;
    // An IEND chunk has no data and so takes 12 bytes: length, type and CRC. Cutting it off leaves
    // the palette and the image data, behind which a text can be put while the file still ends
    // properly.
    const Bytes image(plain_rest.begin(), plain_rest.end() - 12), end(plain_rest.end() - 12, plain_rest.end());
    const std::string line = write_carried_line(picture_line);
    const Bytes text = text_chunk("orvenit-recipe", line);
    // After the keyword and its zero, iTXt has a compression flag, a method, a language and a
    // translated keyword, the last two each ended by a zero. All are 0 or empty here, so five zero
    // bytes follow the 14 characters of the keyword, 19 in all.
    const Bytes itxt = chunk("iTXt", std::string("orvenit-recipe\0\0\0\0\0", 19) + line);
    const Bytes dates = text_chunk("date:create", "2027-01-04T05:39:54+00:00");
    const Bytes ztxt = chunk("zTXt", std::string("orvenit-recipe\0\0", 16) + deflated(line));
    // The same layout with the flag set to 1 and the language en: 14 characters, a zero, the flag,
    // the method, en with its zero and the empty translated keyword make 21. Only the text after
    // them is compressed.
    const Bytes itxt_compressed = chunk("iTXt", std::string("orvenit-recipe\0\1\0en\0\0", 21) + deflated(line));
    const Bytes other_ztxt = chunk("zTXt", std::string("date:modify\0\0", 13) + deflated("2027-01-04T05:39:54"));
    // Image data larger than the head that is read, the recipe after it.
    const Bytes large_image = chunk("IDAT", std::string(300 * 1024, 'i'));
    Bytes damaged_image = image;
    damaged_image[damaged_image.size() - 1] ^= 1;  // the image data's CRC
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"tEXt after the image", joined({head, image, dates, text, end})},
        {"iTXt before the image", joined({head, itxt, image, end})},
        {"iTXt after the image", joined({head, image, itxt, end})},
        {"after damaged image data", joined({head, damaged_image, text, end})},
        {"zTXt before the image", joined({head, ztxt, image, end})},
        {"zTXt after the image", joined({head, image, other_ztxt, ztxt, end})},
        {"compressed iTXt after the image", joined({head, image, itxt_compressed, end})},
        {"after 300 KiB of image data", joined({head, image, large_image, dates, ztxt, end})},
    };
    for (const auto& z : cases) {
        const RecipeInFile r = read_recipe_in_file(z.file, true);
        ASSERT_TRUE(r.carried) << z.name << ": " << english_message(r, "f");
        EXPECT_EQ(*r.carried, picture_line) << z.name;
        EXPECT_EQ(r.width, 4u) << z.name;
    }
    // Two of them, one either side, are two recipes still.
    EXPECT_EQ(read_recipe_in_file(joined({head, text, image, itxt, end}), true).problem, RecipeProblem::bad_recipe);
}

TEST(RecipeInFile, EachWayOfFailingIsNamed) {
    const Bytes plain = png_with({});
    const Bytes plain_rest = split_after_header(plain).rest;
    const png_chunks::Split parts = split_after_header(png_with(png_texts(picture_line)));
    const Bytes good = joined({parts.head, parts.rest});
    Bytes damaged = good;
    // The flipped bit turns the 1 of orv1. into a 0. The answer expected below is a wrong CRC and
    // not an unsupported format, so the chunk has to be checked before its text is read as a
    // recipe.
    damaged[std::string(good.begin(), good.end()).find("orv1.") + 3] ^= 1;  // its CRC no longer holds
    Bytes many_texts = parts.head;
    // Each of these chunks is 21 bytes: 12 of framing, the keyword with its zero, and one
    // character. A hundred thousand are some 2 MB, so the recipe behind them lies far beyond the
    // 256 KiB of head.
    for (int i = 0; i < 100000; ++i) {
        const Bytes t = text_chunk("Comment", "x");
        many_texts.insert(many_texts.end(), t.begin(), t.end());
    }
    many_texts.insert(many_texts.end(), parts.rest.begin(), parts.rest.end());
    const Bytes two = joined({parts.head, text_chunk("orvenit-recipe", "orv1.v10.l5.d2.s0.r0.f1"), parts.rest});
    // IEND closes a PNG, so a recipe put behind it does not count and the file is reported as
    // having none.
    const Bytes after_end = joined({png_with({}), text_chunk("orvenit-recipe", "orv1.v10.l5.d2.s0.r0.f1")});
    const Bytes plain_image = Bytes(plain_rest.begin(), plain_rest.end() - 12);  // up to IEND
    const Bytes plain_end(plain_rest.end() - 12, plain_rest.end());
    const Bytes compressed = joined(
        {parts.head, plain_image, chunk("zTXt", std::string("orvenit-recipe\0\0x\x9c", 17)), plain_end});
    const std::string keyword("orvenit-recipe\0", 15);
    std::string corrupt_stream = deflated("orv1.v10.l5.d2.s0.r0.f1");
    // Two bytes of zlib header come first, so byte 2 opens the first block. Its lowest bit marks
    // the last block and the next two bits are the type: 7 is binary 111, which makes the type 3.
    corrupt_stream[2] = char(0x07);  // a block type deflate does not have
    const Bytes corrupt = joined({parts.head, plain_image, chunk("zTXt", keyword + '\0' + corrupt_stream), plain_end});
    const Bytes unknown_method = joined(
        {parts.head, plain_image, chunk("zTXt", keyword + '\1' + deflated("orv1.v10.l5.d2.s0.r0.f1")), plain_end});
    // Only 0 and 1 are defined for the flag, so the reader has to name the 2 and not guess whether
    // the text is compressed.
    const Bytes unknown_flag = joined(
        {parts.head, plain_image, chunk("iTXt", keyword + "\2\0\0\0" + "orv1.v10.l5.d2.s0.r0.f1"), plain_end});
    // Five thousand equal letters compress to very little, so the chunk itself is short. The limit
    // has to hold for the text that comes out of it.
    const Bytes inflates_long = joined(
        {parts.head, plain_image, chunk("zTXt", keyword + '\0' + deflated(std::string(5000, 'o'))), plain_end});
    const Bytes large_recipe_chunk = joined(
        {parts.head, plain_image, text_chunk("orvenit-recipe", std::string(70 * 1024, 'o')), plain_end});
    const Bytes large_image = chunk("IDAT", std::string(1000, 'i'));
    // The chunk declares 1000 bytes of data, but only its first 500 bytes are kept, 8 of them
    // length and type, so the file ends after 492 of the data.
    const Bytes past_the_end = joined({parts.head, Bytes(large_image.begin(), large_image.begin() + 500)});
    Bytes many_chunks = joined({parts.head, plain_image});
    // Chunks without data take 12 bytes each, 1.2 MB together. Behind the image, where the walk
    // goes from chunk to chunk, it is their count that ends the reading and not the size of the
    // head. The lower-case first letter marks the type as one a reader may pass over.
    for (int i = 0; i < 100000; ++i) {
        const Bytes c = chunk("prVt", "");
        many_chunks.insert(many_chunks.end(), c.begin(), c.end());
    }
    many_chunks = joined({many_chunks, text_chunk("orvenit-recipe", "orv1.v10.l5.d2.s0.r0.f1"), plain_end});
    // An escape character and a line break stand in the recipe. The message has to quote them in
    // escaped form, so that it stays on one line and changes nothing in a terminal.
    const Bytes hostile = joined(
        {parts.head, text_chunk("orvenit-recipe", "orv1.v10\x1b[31m.l5\n.d2.s0.r0.f1"), plain_rest});
    const Bytes unknown_field = joined(
        {parts.head, text_chunk("orvenit-recipe", "orv1.v10.l5.d2.s999.r0.f1"), plain_rest});
    const Bytes long_line = joined(
        {parts.head, text_chunk("orvenit-recipe", "orv1." + std::string(5000, 'v')), plain_rest});
    const Bytes huge_chunk = joined({parts.head, chunk("zTXt", std::string(300 * 1024, 'z')), parts.rest});
    std::string svg = recipe_svg(recipe);
    const std::string svg_bare = std::string("<?xml version=\"1.0\"?>\n<svg width=\"2\" height=\"2\">\n") +
                                 "<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></svg>\n";
    // The spaces run past the limit, and the flag for this row is false, so more of the file may
    // follow. It is therefore said to be too large and not to be without a recipe.
    const std::string svg_long_head = "<svg width=\"2\">" + std::string(300 * 1024, ' ');
    const Bytes gif_plain = gif_with("x");

    // The rows also draw the line between kinds of failure: four bytes of the PNG signature are a
    // PNG cut short, while ten letters G begin no known format. A cut after 20 bytes falls within
    // the IHDR chunk, which runs from 8 to 33, and 8 bytes of a GIF are its signature and its
    // width.
    const struct {
        const char* name;
        Bytes file;
        bool whole;
        RecipeProblem problem;
        const char* detail;  // among the English message
    } cases[] = {
        {"empty", {}, true, RecipeProblem::not_picture, "it is empty"},
        {"text", bytes_of("orv1.v10.l5.d2.s0.r0.f1\n"), true, RecipeProblem::not_picture, "not a PNG, SVG or GIF"},
        {"zeros", Bytes(recipe_head_limit, 0), false, RecipeProblem::not_picture, "not a PNG, SVG or GIF"},
        {"half a signature", Bytes(plain.begin(), plain.begin() + 4), true, RecipeProblem::unreadable, "signature"},
        {"stripped", plain, true, RecipeProblem::no_recipe, "no 'orvenit-recipe' text"},
        {"recipe after the end", after_end, true, RecipeProblem::no_recipe, "no 'orvenit-recipe' text"},
        {"a compressed recipe cut short", compressed, true, RecipeProblem::unreadable,
         "(zTXt) is damaged (the stream ends early)"},
        {"a corrupt compressed stream", corrupt, true, RecipeProblem::unreadable, "(zTXt) is damaged (invalid"},
        {"an unknown compression method", unknown_method, true, RecipeProblem::unreadable, "unknown method (1)"},
        {"an unknown compression flag", unknown_flag, true, RecipeProblem::unreadable, "compression flag (2)"},
        {"a recipe inflating too long", inflates_long, true, RecipeProblem::bad_recipe, "too long"},
        {"a recipe chunk over 64 KiB", large_recipe_chunk, true, RecipeProblem::bad_recipe, "more than the 64 KiB"},
        {"image data past the end", past_the_end, true, RecipeProblem::unreadable, "ends inside chunk 'IDAT'"},
        {"too many chunks", many_chunks, true, RecipeProblem::too_large, "more than 100000 chunks"},
        {"cut inside the recipe", Bytes(good.begin(), good.begin() + 70), true, RecipeProblem::unreadable,
         "ends inside"},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 20), true, RecipeProblem::unreadable,
         "ends inside"},
        {"damaged", damaged, true, RecipeProblem::unreadable, "CRC is wrong"},
        {"100 000 text chunks", many_texts, true, RecipeProblem::too_large, "KiB"},
        {"a huge chunk first", huge_chunk, true, RecipeProblem::too_large, "KiB"},
        {"two recipes", two, true, RecipeProblem::bad_recipe, "two recipes"},
        {"control characters", hostile, true, RecipeProblem::bad_recipe, "\\x1b[31m"},
        {"a value out of range", unknown_field, true, RecipeProblem::bad_recipe, "s999"},
        {"a long line", long_line, true, RecipeProblem::bad_recipe, "5005 bytes"},
        {"SVG of another program", bytes_of(svg_bare), true, RecipeProblem::no_recipe, "no <metadata"},
        {"SVG cut short", bytes_of(svg.substr(0, 60)), true, RecipeProblem::unreadable, "cut short"},
        {"SVG of a long head", bytes_of(svg_long_head), false, RecipeProblem::too_large, "KiB"},
        {"GIF of another program", gif_with("a comment of another program"), true, RecipeProblem::no_recipe, "comment"},
        {"GIF cut short", Bytes(10, 'G'), true, RecipeProblem::not_picture, "not a PNG"},
        {"GIF cut in its head", Bytes(gif_plain.begin(), gif_plain.begin() + 8), true, RecipeProblem::unreadable,
         "ends inside"},
    };
    for (const auto& z : cases) {
        const RecipeInFile r = read_recipe_in_file(z.file, z.whole);
        ASSERT_FALSE(r.carried) << z.name;
        // The comparison below reads the problem's value, so a result without one has to end the
        // test here.
        ASSERT_TRUE(r.problem) << z.name;
        EXPECT_EQ(*r.problem, z.problem) << z.name << ": " << english_message(r, "f");
        const std::string message = english_message(r, "f");
        EXPECT_NE(message.find(z.detail), std::string::npos) << z.name << ": " << message;
        // One line, whatever the file held.
        for (unsigned char c : message) EXPECT_FALSE(c < 0x20 || c == 0x7F) << z.name << ": " << message;
    }
}

// A recipe found before the limit counts, whatever follows it there: other
// programs' chunks beyond the limit are not read.
TEST(RecipeInFile, ARecipeBeforeTheLimitCountsWhateverFollows) {
    const png_chunks::Split parts = split_after_header(png_with(png_texts(picture_line)));
    Bytes file = parts.head;
    // The comments go in right before IDAT, behind the recipe. In the earlier case of 100 000 text
    // chunks the same 2 MB stand before the recipe and hide it, so the order alone decides.
    const std::size_t image = std::string(parts.rest.begin(), parts.rest.end()).find("IDAT") - 4;
    file.insert(file.end(), parts.rest.begin(), parts.rest.begin() + std::ptrdiff_t(image));
    for (int i = 0; i < 100000; ++i) {
        const Bytes t = text_chunk("Comment", "x");
        file.insert(file.end(), t.begin(), t.end());
    }
    file.insert(file.end(), parts.rest.begin() + std::ptrdiff_t(image), parts.rest.end());
    const RecipeInFile r = read_recipe_in_file(file, true);
    ASSERT_TRUE(r.carried) << english_message(r, "a.png");
    EXPECT_EQ(*r.carried, picture_line);
    // What the chunks beyond it make viewers show is not known: --check
    // cannot call it exact.
    EXPECT_NE(r.shown_otherwise.find("beyond the 256 KiB"), std::string::npos) << r.shown_otherwise;
}

// Without the metadata, a title that is a recipe still gives the picture.
TEST(RecipeInFile, AnSvgWithoutItsMetadataFallsBackToItsTitle) {
    std::string svg = recipe_svg(recipe);
    const auto from = svg.find("<metadata"), to = svg.find("</metadata>") + 11;
    svg.erase(from, to - from);
    const RecipeInFile r = read_recipe_in_file(bytes_of(svg), true);
    ASSERT_TRUE(r.carried) << english_message(r, "a.svg");
    EXPECT_EQ(r.carried->recipe, recipe);
}

class RecipeFromFile : public ScratchFolder {};

TEST_F(RecipeFromFile, ReadsOnlyTheHeadOfAFile) {
    const auto write = [&](const char* name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return (dir / name).string();
    };
    const std::string good = write("a.png", png_with(png_texts(picture_line)));
    EXPECT_EQ(read_recipe_from_file(good).carried, picture_line);

    // 2 GB of nothing on disk: a sparse file, read no further than its head.
    const std::string sparse = write("huge.png", {});
    // Growing an empty file makes it read as zeros, with which no picture format known here
    // begins. The answer can be given from the head, and reading on to the end would only make the
    // test slow.
    std::filesystem::resize_file(sparse, std::uintmax_t(2) << 30);
    const RecipeInFile huge = read_recipe_from_file(sparse);
    EXPECT_EQ(huge.problem, RecipeProblem::not_picture) << english_message(huge, sparse);

    std::filesystem::create_directory(dir / "folder.png");
    // A folder and a missing file both have to come back as a result with a detail; an exception
    // would fail the test.
    for (const std::string& path : {(dir / "folder.png").string(), (dir / "missing.png").string()}) {
        const RecipeInFile r = read_recipe_from_file(path);
        EXPECT_EQ(r.problem, RecipeProblem::unreadable) << path;
        EXPECT_FALSE(r.detail.empty());
    }
}

// After the image data the chunks are walked, the image data seeked over,
// not read: a compressed recipe after 300 KiB of it is found, and after
// 2 GB of it (a sparse file), as quickly; image data said to go on beyond
// the file's end is cut short.
TEST_F(RecipeFromFile, WalksOverTheImageDataToTheRecipe) {
    const png_chunks::Split parts = split_after_header(png_with({}));
    const Bytes end(parts.rest.end() - 12, parts.rest.end());
    const Bytes ztxt = chunk("zTXt",
                             std::string("orvenit-recipe\0\0", 16) + deflated(write_carried_line(picture_line)));
    // Seeking past the end before the second write leaves a hole that reads as zeros and takes no
    // room where the file system has sparse files. With no gap the second part follows directly.
    const auto write = [&](const char* name, const Bytes& bytes, std::uint64_t gap = 0, const Bytes& after = {}) {
        std::ofstream file(dir / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (gap) file.seekp(std::streamoff(bytes.size() + gap));
        file.write(reinterpret_cast<const char*>(after.data()), std::streamsize(after.size()));
        return (dir / name).string();
    };
    const std::string large = write("large.png", joined({parts.head, chunk("IDAT", std::string(300 * 1024, 'i')),
                                                         text_chunk("Comment", "x"), ztxt, end}));
    const RecipeInFile from_large = read_recipe_from_file(large);
    ASSERT_TRUE(from_large.carried) << english_message(from_large, large);
    EXPECT_EQ(*from_large.carried, picture_line);
    EXPECT_EQ(from_large.width, 4u);

    // An image data chunk of 2 GB less a little, its bytes a hole in the file.
    const std::uint32_t length = 0x7FFFFF00u;
    // The length is stored with its highest byte first: 7F FF FF 00 is the 0x7FFFFF00 above, a
    // little under the 2^31 - 1 that PNG allows for a chunk.
    const Bytes idat_header = {0x7F, 0xFF, 0xFF, 0x00, 'I', 'D', 'A', 'T'};
    // The gap takes in the 4 bytes of CRC besides the data, so the zTXt chunk starts just where a
    // reader that skips the declared length arrives.
    const std::string huge = write("huge.png", joined({parts.head, idat_header}), std::uint64_t(length) + 4,
                                   joined({ztxt, end}));
    const RecipeInFile from_huge = read_recipe_from_file(huge);
    ASSERT_TRUE(from_huge.carried) << english_message(from_huge, huge);
    EXPECT_EQ(*from_huge.carried, picture_line);

    // The same length is declared, but 100 bytes follow. A seek beyond the end of a file need not
    // fail, so the missing data has to be noticed in some other way.
    const std::string cut = write("cut.png", joined({parts.head, idat_header, Bytes(100, 'i')}));
    const RecipeInFile from_cut = read_recipe_from_file(cut);
    EXPECT_EQ(from_cut.problem, RecipeProblem::unreadable) << english_message(from_cut, cut);
    EXPECT_NE(english_message(from_cut, cut).find("ends inside chunk 'IDAT'"), std::string::npos)
        << english_message(from_cut, cut);
}

// Each chunk before the image data is held to its type's rules, the ones the
// reader skips too: a header of any other length or a second one, a palette
// longer than 256 colours, a damaged chunk of any kind.
TEST(RecipeInFile, ChunksAreHeldToTheirTypesRules) {
    const png_chunks::Split parts = split_after_header(png_with(png_texts(picture_line)));
    // The 13 bytes of IHDR data, after 8 of signature and 8 of length and type. They make a second
    // header that is right in itself and still refused for being the second.
    const std::string header(parts.head.begin() + 16, parts.head.begin() + 29);
    Bytes damaged_palette = joined({parts.head, chunk("PLTE", std::string(6, 'p')), parts.rest});
    // Byte 9 of the chunk is the second of its data, after length and type. Two colours of three
    // bytes are a right length, so the CRC is what fails.
    damaged_palette[parts.head.size() + 9] ^= 1;
    // A palette is three bytes a colour: 771 bytes are 257 colours, and 2 are not a whole one. A
    // gAMA chunk has 4 bytes and a cHRM chunk 32, so 3 and 4 are wrong for them.
    const struct {
        std::string name;
        Bytes file;
        const char* detail;
    } cases[] = {
        {"a second header of 0 bytes", joined({parts.head, chunk("IHDR", ""), parts.rest}), "second header"},
        {"a second header of 7 bytes", joined({parts.head, chunk("IHDR", std::string(7, 'x')), parts.rest}),
         "second header"},
        {"a second whole header", joined({parts.head, chunk("IHDR", header), parts.rest}), "second header"},
        {"a palette of 257 colours", joined({parts.head, chunk("PLTE", std::string(771, 'p')), parts.rest}),
         "not a palette"},
        {"a palette of 2 bytes", joined({parts.head, chunk("PLTE", "pp"), parts.rest}), "not a palette"},
        {"a damaged palette", damaged_palette, "'PLTE' is damaged"},
        {"a gamma of 3 bytes", joined({parts.head, chunk("gAMA", "ggg"), parts.rest}), "'gAMA' is 3 bytes long"},
        {"primaries of 4 bytes", joined({parts.head, chunk("cHRM", "cccc"), parts.rest}), "'cHRM' is 4 bytes long"},
    };
    for (const auto& z : cases) {
        const RecipeInFile r = read_recipe_in_file(z.file, true);
        EXPECT_EQ(r.problem, RecipeProblem::unreadable) << z.name << ": " << english_message(r, "f");
        EXPECT_NE(english_message(r, "f").find(z.detail), std::string::npos)
            << z.name << ": " << english_message(r, "f");
    }
}

// What makes viewers show a PNG otherwise than its pixels is named, and the
// recipe is read all the same; what only restates sRGB (as ImageMagick
// writes on saving again) is not.
TEST(RecipeInFile, NamesWhatViewersShowOtherwise) {
    const png_chunks::Split parts = split_after_header(png_with(png_texts(picture_line)));
    // PNG stores its numbers with the highest byte first, so the shifts run 24, 16, 8, 0: 10000,
    // which is hexadecimal 2710, becomes 00 00 27 10.
    const auto be32 = [](std::initializer_list<std::uint32_t> values) {
        std::string out;
        for (const std::uint32_t v : values)
            for (int i = 3; i >= 0; --i) out += char(v >> (8 * i));
        return out;
    };
    // Chromaticities are stored times 100000, as x and y of white, red, green and blue: 31270 and
    // 32900 are sRGB's white point at 0.3127 and 0.3290. The case of other primaries changes the
    // last number by 1, and even that has to be named.
    const std::string srgb_primaries = be32({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000});
    Bytes interlaced = parts.head;
    // The IHDR data starts at 16, behind the signature, the length and the type. Its byte 12 is
    // the interlace method, and 1 is Adam7.
    interlaced[8 + 8 + 12] = 1;
    // The CRC covers the type and the data, 4 + 13 = 17 bytes from offset 12, and is stored behind
    // them at 29. Left as it was, the file would be refused as damaged before anything was said of
    // interlacing.
    png_chunks::put32(&interlaced[8 + 8 + 13], png_chunks::crc(&interlaced[12], 17));
    // Gamma is stored times 100000 as well: 10000 is 0.1, which is named, and 45455 is 1/2.2,
    // which goes with sRGB and has to leave the words empty.
    const struct {
        std::string name;
        Bytes file;
        const char* shown_otherwise;  // among the words, or "" for none
    } cases[] = {
        {"an animation", joined({parts.head, chunk("acTL", be32({2, 0})), parts.rest}),
         "animation (APNG chunk 'acTL')"},
        {"a frame's control", joined({parts.head, chunk("fcTL", std::string(26, '\0')), parts.rest}), "'fcTL'"},
        {"a gamma of 0.1", joined({parts.head, chunk("gAMA", be32({10000})), parts.rest}), "gamma (gAMA) of 0.1 "},
        {"other primaries",
         joined({parts.head, chunk("cHRM", be32({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6001})), parts.rest}),
         "primaries (cHRM)"},
        {"a colour profile", joined({parts.head, chunk("iCCP", std::string("icc\0\0x", 6)), parts.rest}), "iCCP"},
        {"interlaced", joined({interlaced, parts.rest}), "interlaced"},
        {"ImageMagick's sRGB",
         joined({parts.head, chunk("gAMA", be32({45455})), chunk("cHRM", srgb_primaries),
                 chunk("sRGB", std::string(1, '\0')), chunk("bKGD", std::string(1, '\0')),
                 chunk("tIME", std::string(7, '\1')), text_chunk("date:create", "2027-01-04T05:20:33+00:00"),
                 parts.rest}),
         ""},
    };
    for (const auto& z : cases) {
        const RecipeInFile r = read_recipe_in_file(z.file, true);
        ASSERT_TRUE(r.carried) << z.name << ": " << english_message(r, "f");
        EXPECT_EQ(*r.carried, picture_line) << z.name;
        // An empty expectation cannot be searched for, since every string contains the empty one;
        // the words themselves have to be empty.
        if (*z.shown_otherwise)
            EXPECT_NE(r.shown_otherwise.find(z.shown_otherwise), std::string::npos)
                << z.name << ": " << r.shown_otherwise;
        else EXPECT_EQ(r.shown_otherwise, "") << z.name;
    }
}

// An SVG's comments hold no elements and no recipe; a recipe's own faults
// are said as they are.
TEST(RecipeInFile, SaysWhatIsTrueOfOddHeads) {
    const std::string svg = recipe_svg(recipe);
    const std::size_t svg_at = svg.find("<svg");
    std::string commented = svg;
    // The comment stands before the real root and has an svg tag with a width of 1. A reader that
    // looked for tags inside comments would take that width, which the last comparison here would
    // show.
    commented.insert(svg_at, "<!-- <g> <svg width=\"1\"> -->\n");
    const RecipeInFile with_comment = read_recipe_in_file(bytes_of(commented), true);
    ASSERT_TRUE(with_comment.carried) << english_message(with_comment, "a.svg");
    EXPECT_EQ(with_comment.carried->recipe, recipe);
    EXPECT_EQ(with_comment.svg_width, read_recipe_in_file(bytes_of(svg), true).svg_width);

    // A recipe inside a comment is none.
    std::string hidden = svg;
    const auto from = hidden.find("<metadata"), to = hidden.find("</metadata>") + 11;
    // The later position is filled first, because an insertion at from would move to by five
    // characters.
    hidden.insert(to, " -->");
    hidden.insert(from, "<!-- ");
    // The title goes too, because a recipe in it would be used in the absence of the metadata.
    const auto title = hidden.find("<title>"), title_end = hidden.find("</title>") + 8;
    hidden.erase(title, title_end - title);
    const RecipeInFile in_comment = read_recipe_in_file(bytes_of(hidden), true);
    EXPECT_EQ(in_comment.problem, RecipeProblem::no_recipe) << english_message(in_comment, "a.svg");

    // A long GIF comment is said at its length.
    const RecipeInFile long_comment = read_recipe_in_file(gif_with("orvenit-recipe: " + std::string(10014, 'x')), true);
    EXPECT_NE(english_message(long_comment, "a.gif").find("10014 bytes long"), std::string::npos)
        << english_message(long_comment, "a.gif");

    // A leading space is said as it is, not as an empty recipe.
    const png_chunks::Split parts = split_after_header(png_with({}));
    // Text that a person hands to read_recipe may have white space around it, but a line carried
    // in a file is held to its exact form, so the space is a fault to be named.
    const RecipeInFile spaced = read_recipe_in_file(
        joined({parts.head, text_chunk("orvenit-recipe", " orv1.v10.l5.d2.s0.r0.f1"), parts.rest}), true);
    const std::string said = english_message(spaced, "a.png");
    EXPECT_NE(said.find("' orv1.v10.l5.d2.s0.r0.f1'"), std::string::npos) << said;
    EXPECT_NE(said.find("starts with a space"), std::string::npos) << said;
    EXPECT_EQ(said.find("recipe ''"), std::string::npos) << said;

    // A grid carries at most the renderer's 64 variations.
    EXPECT_TRUE(parse_carried_line("orv1.v10.l5.d2.s0.r0.f1 variations 64"));
    // The limit is inclusive: 64 is taken and 65 is not. 2147483647 is the largest signed number
    // of 32 bits, so it can fit an integer and still has to be refused by the limit.
    EXPECT_FALSE(parse_carried_line("orv1.v10.l5.d2.s0.r0.f1 variations 65"));
    EXPECT_FALSE(parse_carried_line("orv1.v10.l5.d2.s0.r0.f1 variations 2147483647"));
}

// The SVG's head is read in one pass: a quarter of a megabyte of metadata
// that never closes is refused as quickly as it is read (a quadratic search
// took seconds; no timing here, the benchmark's figures are in
// docs/benchmarks.md).
TEST(RecipeInFile, AnOpenMetadataHeadIsRefused) {
    // The last tag is added at 17 characters below the limit at the latest and is 17 long, so the
    // text never exceeds the limit. What is refused is the open tag and not the size.
    std::string svg = "<svg width=\"1\">";
    while (svg.size() < recipe_head_limit - 16) svg += "<metadata id=\"a\">";
    const RecipeInFile r = read_recipe_in_file(bytes_of(svg), true);
    EXPECT_EQ(r.problem, RecipeProblem::unreadable) << english_message(r, "a.svg");
}

// Every message names the file as the system writes its path: on Windows
// the backslashes stand single, as typed.
TEST(RecipeMessages, NameThePathAsWritten) {
    const std::string path = "Z:\\tmp\\p.png";
    // Outside Windows a backslash is an ordinary character of a name and is doubled in the quotes;
    // on Windows it separates folders and stays single. The literals here double each one once
    // more for C++.
    const std::string named = platform::native_paths == platform::PathStyle::windows ? "'Z:\\tmp\\p.png'"
                                                                                     : "'Z:\\\\tmp\\\\p.png'";
    // The first result carries a recipe and the others one problem each, since the message for
    // success has to name the file as well.
    std::vector<RecipeInFile> results(1);
    results[0].carried = picture_line;
    for (RecipeProblem p : {RecipeProblem::not_picture, RecipeProblem::no_recipe, RecipeProblem::bad_recipe,
                            RecipeProblem::too_large, RecipeProblem::unreadable}) {
        results.emplace_back();
        results.back().problem = p;
    }
    for (const RecipeInFile& r : results)
        EXPECT_NE(english_message(r, path).find(named), std::string::npos) << english_message(r, path);
}
