// The recipe every file of the renderer carries, --from and --check, over
// untouched, tampered, stripped, truncated, huge and hostile files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>

#include "picture/recipe_in_file.h"
#include "raster/gif_encoder.h"
#include "raster/png_encoder.h"
#include "tests/file_contents.h"
#include "tests/image_file.h"
#include "tests/png_chunks.h"
#include "tests/process.h"
#include "tests/scratch_folder.h"

using namespace orvenit;
using png_chunks::Bytes;

namespace fs = std::filesystem;

namespace {

// The tests run the renderer as a separate process and judge it by exit code, output and the files
// it leaves. They render a picture, sheet, animation or drawing from a known recipe, then read the
// recipe back both in this process, through read_recipe_from_file, and through --check and --from.
// Damaged files are made by decoding a good one, changing it and encoding it again, or by cutting
// and joining its bytes. For --check, exit code 0 means exact, 1 a difference and 2 no usable
// recipe.
ProcessResult render(const std::vector<std::string>& args) { return run(ORVENIT_RENDER, args); }

const std::string recipe = "orv1.v20.l-7.d40.s90.r12345.f0";

// The recipe the renderer gives after args.
std::string recipe_after(std::vector<std::string> args) {
    // args is a copy, so callers can extend their own list afterwards, as the test that goes on
    // from a file does.
    args.push_back("--print-recipe");
    const ProcessResult v = render(args);
    EXPECT_EQ(v.code, 0) << v.err;
    // Only the first line, without its newline, so the result can be compared and joined with
    // other text directly.
    return v.out.substr(0, v.out.find('\n'));
}

std::string carried_line(const fs::path& path) {
    const RecipeInFile r = read_recipe_from_file(path.string());
    // With no recipe to show, the message takes its place, so a failed comparison prints why the
    // file could not be read.
    return r.carried ? write_carried_line(*r.carried) : english_message(r, path.string());
}

// One line, ending in a newline, without a control character inside.
void expect_one_line(const std::string& text, const std::string& what) {
    // Stops this helper before back() is called on an empty string. It does not stop the calling
    // test, which goes on with its next check.
    ASSERT_FALSE(text.empty()) << what;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << what << ": " << text;
    EXPECT_EQ(text.back(), '\n') << what;
    // unsigned char matters: as signed values the bytes of UTF-8 letters would be negative and
    // count as below 0x20.
    for (unsigned char c : text.substr(0, text.size() - 1)) EXPECT_FALSE(c < 0x20 || c == 0x7F) << what << ": " << text;
}

class RecipeFiles : public ScratchFolder {
protected:
    // The PNG bitmap of file written again, changed by change, with the texts
    // the file carried (or others).
    fs::path rewritten_png(const fs::path& file, const char* name, const std::function<void(platform::Bitmap&)>& change,
                           std::optional<std::vector<platform::PngText>> texts = std::nullopt) {
        platform::Bitmap bitmap = read_png(file);
        change(bitmap);
        const RecipeInFile r = read_recipe_from_file(file.string());
        const fs::path out = dir / name;
        // Leaving texts out keeps the labels of the file, while an empty list writes none. The
        // argument of value_or is evaluated even when texts are given, so the source file must
        // carry a recipe in either case.
        write_bytes(out, platform::encode_png(bitmap, 1, {}, texts.value_or(png_texts(*r.carried))));
        return out;
    }
};

// One output to render and what is expected of it. A sweep's file carries the recipe of its first
// frame followed by the sweep, so first_frame holds the move that leads from the base recipe to
// that frame.
struct Written {
    const char* name;
    std::vector<std::string> args;         // after --recipe recipe
    std::vector<std::string> first_frame;  // the moves that give the first frame's recipe
    const char* carried_after;             // after the recipe, in the file
    const char* checked;                   // what --check says after the line
};

}  // namespace

// Every file carries its recipe; --check finds each exact; --from with the
// same output draws the very same bytes again.
TEST_F(RecipeFiles, EveryOutputCarriesItsRecipeAndChecksExact) {
    const Written cases[] = {
        {"a.png", {}, {}, "", " at x1"},
        {"large.png", {"--scale", "3"}, {}, "", " at x3"},
        {"sheet.png",
         {"--sweep", "sub=-140..180/40", "--scale", "2"},
         {"--move", "sub=-140"},
         " sweep sub=-140..180/40",
         " as a sheet of 3 columns at x2"},
        {"narrow.png",
         {"--sweep", "vyska=28..1/9", "--columns", "1"},
         {"--move", "vyska=28"},
         " sweep vyska=28..1/9",
         " as a sheet of 1 column at x1"},
        {"one.gif", {"--scale", "2"}, {}, "", " at x2"},
        {"film.gif", {"--sweep", "dlzka=-50..100/30"}, {"--move", "dlzka=-50"}, " sweep dlzka=-50..100/30", " at x1"},
        {"grow.gif", {"--growth", "--delay", "50"}, {}, " growth steps", " at x1"},
        {"grow.png", {"--growth", "plants", "--scale", "2"}, {}, " growth plants", " as a sheet of 3 columns at x2"},
        {"segments.png",
         {"--growth", "segments", "--columns", "8"},
         {},
         " growth segments",
         " as a sheet of 8 columns at x1"},
        {"a.svg", {}, {}, "", " at 67.733mm"},
        {"plot.svg", {"--size", "180mm"}, {}, "", " at 180mm"},
    };
    for (const Written& z : cases) {
        const fs::path file = dir / z.name;
        std::vector<std::string> args = {"--recipe", recipe};
        args.insert(args.end(), z.args.begin(), z.args.end());
        args.insert(args.end(), {"-o", file.string()});
        ASSERT_EQ(render(args).code, 0) << z.name;

        std::vector<std::string> to_first = {"--recipe", recipe};
        to_first.insert(to_first.end(), z.first_frame.begin(), z.first_frame.end());
        const std::string first = recipe_after(to_first);
        const std::string line = first + z.carried_after;
        EXPECT_EQ(carried_line(file), line) << z.name;

        const ProcessResult checked = render({"--check", file.string()});
        EXPECT_EQ(checked.code, 0) << z.name << ": " << checked.out << checked.err;
        // A string first: "'" + a temporary sets off GCC 12's false -Wrestrict in a Release build.
        EXPECT_EQ(checked.out, std::string("'") + file.string() + "' is exact: " + line + z.checked + "\n") << z.name;

        EXPECT_EQ(recipe_after({"--from", file.string()}), first) << z.name;
        // The same output from the file's own recipe: the same bytes.
        const fs::path again = dir / (std::string("again-") + z.name);
        std::vector<std::string> from = {"--from", file.string()};
        from.insert(from.end(), z.args.begin(), z.args.end());
        from.insert(from.end(), {"-o", again.string()});
        ASSERT_EQ(render(from).code, 0) << z.name;
        EXPECT_EQ(read_back(again), read_back(file)) << z.name;
    }
}

// --from goes on as the window would from the picture: moves, variations
// and sweeps after it.
TEST_F(RecipeFiles, FromGoesOnFromThePictureTheFileCarries) {
    const fs::path file = dir / "a.png", film = dir / "film.gif", expected = dir / "expected.gif";
    ASSERT_EQ(render({"--recipe", recipe, "-o", file.string()}).code, 0);
    const std::vector<std::string> then = {"--move", "vyska=3", "--again", "--move", "sub=-20"};
    // The same steps follow two starting points, the file and the recipe it was drawn from. Any
    // part of the state that the file failed to carry would make the two diverge.
    std::vector<std::string> from = {"--from", file.string()}, replay = {"--recipe", recipe};
    from.insert(from.end(), then.begin(), then.end());
    replay.insert(replay.end(), then.begin(), then.end());
    EXPECT_EQ(recipe_after(from), recipe_after(replay));

    // The recipes were compared before the sweep was added; from here on the drawn bytes are
    // compared.
    from.insert(from.end(), {"--sweep", "linearita=-20..20/10", "-o", film.string()});
    replay.insert(replay.end(), {"--sweep", "linearita=-20..20/10", "-o", expected.string()});
    ASSERT_EQ(render(from).code, 0);
    ASSERT_EQ(render(replay).code, 0);
    EXPECT_EQ(read_back(film), read_back(expected));
}

// ImageMagick's re-save keeps the recipe but moves it after the image data,
// with chunks of its own (gAMA, cHRM, bKGD, tIME, dates) and its own
// encoding of the pixels: it opens, and checks exact. Told to compress, it
// writes every text as zTXt: the same.
TEST_F(RecipeFiles, AnImageMagickResaveChecksExact) {
    const fs::path file = dir / "a.png";
    ASSERT_EQ(render({"--recipe", recipe, "-o", file.string()}).code, 0);
    if (run("/bin/sh", {"-c", "command -v convert"}).code != 0)
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    for (const std::string compress : {"", "Zip"}) {
        const fs::path resaved = dir / ("resaved" + compress + ".png");
        ASSERT_EQ(
            run("/bin/sh",
                {"-c", compress.empty() ? "exec convert \"$0\" \"$1\"" : "exec convert \"$0\" -compress Zip \"$1\"",
                 file.string(), resaved.string()})
                .code,
            0);
        const std::string bytes = read_back(resaved);
        ASSERT_LT(bytes.find("IDAT"), bytes.find("orvenit-recipe")) << "the recipe stays before the image data";
        const std::string chunk = compress.empty() ? "tEXt" : "zTXt";
        ASSERT_NE(bytes.find(chunk + "orvenit-recipe"), std::string::npos) << "not in " << chunk;
        const ProcessResult v = render({"--check", resaved.string()});
        EXPECT_EQ(v.code, 0) << v.out << v.err;
        EXPECT_NE(v.out.find("is exact: " + recipe), std::string::npos) << v.out;
        EXPECT_EQ(recipe_after({"--from", resaved.string()}), recipe_after({"--recipe", recipe}));
    }
}

// A file that differs from its recipe is counted, pixel by pixel or line by
// line, and exits 1 with one line.
TEST_F(RecipeFiles, CheckCountsWhatDiffers) {
    const fs::path png = dir / "a.png", sheet = dir / "sheet.png", gif = dir / "film.gif", svg = dir / "a.svg";
    ASSERT_EQ(render({"--recipe", recipe, "--scale", "2", "-o", png.string()}).code, 0);
    ASSERT_EQ(render({"--recipe", recipe, "--sweep", "sub=0..100/50", "-o", sheet.string()}).code, 0);
    ASSERT_EQ(render({"--recipe", recipe, "--sweep", "sub=0..100/50", "-o", gif.string()}).code, 0);
    ASSERT_EQ(render({"--recipe", recipe, "-o", svg.string()}).code, 0);

    const auto red_pixels = [](int n) {
        // n is captured by value because the returned function outlives the call that made it. The
        // pixels lie side by side in row 20 from column 10, and the count expected later equals n
        // only if none of them was this red before.
        return [n](platform::Bitmap& b) {
            for (int i = 0; i < n; ++i) b.set_pixel(10 + i, 20, platform::rgb(255, 0, 0));
        };
    };
    // A frame of the animation changed, one dropped.
    GifFile film = read_gif(gif);
    // sub=0..100/50 gives frames at 0, 50 and 100. The test stops here on any other number, since
    // frames 0 to 2 are used by index below.
    ASSERT_EQ(film.frames.size(), 3u);
    const auto gif_of = [&](const std::vector<const platform::Bitmap*>& frames, const char* name) {
        platform::GifPalette palette;
        // The palette has to know the colours of all the frames before the writer is made with it,
        // hence two passes over the list.
        for (const platform::Bitmap* f : frames) palette.add(*f);
        platform::MemorySink sink;
        platform::GifWriter writer(sink, 256, 256, 1, palette, 10,
                                   gif_comment(*read_recipe_from_file(gif.string()).carried));
        for (const platform::Bitmap* f : frames) writer.write_frame(*f);
        // The bytes are taken from the sink only after the animation has been finished.
        writer.finish();
        write_bytes(dir / name, sink.bytes);
        return dir / name;
    };
    platform::Bitmap changed = film.frames[1];
    // Blue, or white where the pixel is already blue, so the frame differs in exactly one pixel
    // whatever was drawn there.
    changed.set_pixel(100, 100, platform::clBlue == changed.pixel(100, 100) ? platform::clWhite : platform::clBlue);
    std::string svg_text = read_back(svg);
    const std::size_t line = svg_text.find("<line x1=\"");
    // The searched text is 10 characters long, so line + 10 is the first character of the x1
    // value. It becomes 9, or 8 if it was 9, which always changes it.
    svg_text.replace(line + 10, 1, svg_text[line + 10] == '9' ? "8" : "9");
    write_bytes(dir / "tampered.svg", Bytes(svg_text.begin(), svg_text.end()));
    // Differs from the recipe drawn only in s91 for s90. The pixels stay right and the label is
    // wrong, so --check must name the label's recipe and count against it.
    const CarriedRecipe other{*parse_recipe("orv1.v20.l-7.d40.s91.r12345.f0").recipe, std::nullopt, std::nullopt};

    // The expected texts carry the counts: one pixel changed in a file at x2 counts as 1, not as
    // the 4 of an enlarged one. A frame missing or left over counts with its whole area, 256 * 256
    // = 65536 pixels.
    const struct {
        const char* what;
        fs::path file;
        const char* says;
    } cases[] = {
        {"a pixel changed at x2", rewritten_png(png, "pixel.png", red_pixels(1)), "at x2 in 1 pixel"},
        {"seven pixels", rewritten_png(png, "seven.png", red_pixels(7)), "in 7 pixels"},
        {"another recipe's label",
         rewritten_png(
             png, "label.png", [](platform::Bitmap&) {}, png_texts(other)),
         "differs from orv1.v20.l-7.d40.s91.r12345.f0 at x2 in "},
        {"a sheet's pixel", rewritten_png(sheet, "sheet-pixel.png", red_pixels(1)),
         "as a sheet of 2 columns at x1 in 1 pixel"},
        {"a frame's pixel", gif_of({&film.frames[0], &changed, &film.frames[2]}, "frame.gif"), "at x1 in 1 pixel"},
        {"a frame dropped", gif_of({&film.frames[0], &film.frames[1]}, "short.gif"),
         "in 65536 pixels; it has 2 frames, its recipe 3"},
        {"a frame too many", gif_of({&film.frames[0], &film.frames[1], &film.frames[2], &film.frames[2]}, "long.gif"),
         "in 65536 pixels; it has 4 frames, its recipe 3"},
        {"a line moved", dir / "tampered.svg", "at 67.733mm in 1 line of its drawing"},
    };
    for (const auto& z : cases) {
        const ProcessResult v = render({"--check", z.file.string()});
        // A difference is a result and not an error, so it is looked for in the standard output.
        EXPECT_EQ(v.code, 1) << z.what << ": " << v.out << v.err;
        expect_one_line(v.out, z.what);
        EXPECT_NE(v.out.find("' differs from "), std::string::npos) << z.what << ": " << v.out;
        EXPECT_NE(v.out.find(z.says), std::string::npos) << z.what << ": " << v.out;
    }
}

// A file without a usable recipe: --check and --from exit 2 with one line
// naming the file and why, whatever the file holds, and quickly however
// large it is; a file whose pixels cannot be read all differs.
TEST_F(RecipeFiles, FilesWithoutARecipeAreRefusedWithOneLine) {
    const fs::path png = dir / "a.png";
    ASSERT_EQ(render({"--recipe", recipe, "-o", png.string()}).code, 0);
    const Bytes good = bytes_of(png);
    rewritten_png(png, "plain.png", [](platform::Bitmap&) {}, std::vector<platform::PngText>{});
    const png_chunks::Split parts = png_chunks::split_after_header(bytes_of(dir / "plain.png"));
    const auto file = [&](const char* name, const Bytes& bytes) {
        write_bytes(dir / name, bytes);
        return dir / name;
    };
    Bytes many = parts.head;
    for (int i = 0; i < 100000; ++i) {
        const Bytes t = png_chunks::text_chunk("Comment", "x");
        many.insert(many.end(), t.begin(), t.end());
    }
    many.insert(many.end(), parts.rest.begin(), parts.rest.end());
    const fs::path sparse = file("huge.png", {});
    fs::resize_file(sparse, std::uintmax_t(2) << 30);

    const struct {
        const char* what;
        fs::path file;
        std::string says;
    } cases[] = {
        {"stripped", dir / "plain.png", "carries no recipe: it has no 'orvenit-recipe' text"},
        {"cut in its head", file("head.png", Bytes(good.begin(), good.begin() + 60)), "cannot read a recipe from"},
        {"a 2 GB sparse file", sparse, "is not a picture Orvenit wrote"},
        {"100 000 text chunks", file("many.png", many), "is too large to find a recipe in"},
        {"a recipe of control characters",
         file("hostile.png",
              png_chunks::joined(
                  {parts.head, png_chunks::text_chunk("orvenit-recipe", "orv1.v1\x1b[2J\r\x9b.l0"), parts.rest})),
         "carries a bad recipe: recipe 'orv1.v1\\x1b[2J\\r\\x9b.l0'"},
        {"a name of control characters", file("bad\x1b]0;name\n.png", bytes_of(dir / "plain.png")),
         std::string("'") + (dir / "bad\\x1b]0;name\\n.png").string() + "' carries no recipe"},
        {"a folder", dir, "cannot read a recipe from"},
        {"missing", dir / "missing.png", "No such file or directory"},
        {"text", file("notes.png", Bytes(recipe.begin(), recipe.end())), "is not a picture Orvenit wrote"},
    };
    for (const auto& z : cases) {
        for (const char* option : {"--check", "--from"}) {
            std::vector<std::string> args = {option, z.file.string()};
            if (std::string(option) == "--from") args.push_back("--print-recipe");
            const ProcessResult v = render(args);
            EXPECT_EQ(v.code, 2) << z.what << " " << option << ": " << v.out << v.err;
            EXPECT_TRUE(v.out.empty()) << z.what << " " << option;
            expect_one_line(v.err, z.what);
            EXPECT_EQ(v.err.rfind("orvenit-render: ", 0), 0u) << v.err;
            EXPECT_NE(v.err.find(z.says), std::string::npos) << z.what << " " << option << ": " << v.err;
        }
    }

    // The recipe read, the pixels not: the file is not what it says.
    const fs::path cut = file("cut.png", Bytes(good.begin(), good.end() - 30));
    const ProcessResult v = render({"--check", cut.string()});
    EXPECT_EQ(v.code, 1) << v.out << v.err;
    expect_one_line(v.out, "cut in its image");
    EXPECT_NE(v.out.find("its image cannot be read"), std::string::npos) << v.out;
}

// --check reads a row or a frame at a time: the longest sweep's sheet and
// animation, 98 MB and 84 MB held whole, are checked within 64 MiB of
// address space.
TEST_F(RecipeFiles, CheckingTheLongestSweepFitsInASmallMemoryLimit) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit allows";
#endif
    const fs::path sheet = dir / "sheet.png", film = dir / "film.gif";
    // Both files are rendered without a limit; only the checks below run under one.
    ASSERT_EQ(render({"--sweep", "sub=-140..180", "-o", sheet.string()}).code, 0);
    ASSERT_EQ(render({"--sweep", "sub=-140..180", "--scale", "2", "-o", film.string()}).code, 0);
    for (const fs::path& file : {sheet, film}) {
        const ProcessResult v = run(ORVENIT_RENDER, {"--check", file.string()}, "", [] {
            // 67108864 bytes as soft and hard limit, less than either picture held whole, so a
            // check that loaded all of it would run out of memory and not exit with 0.
            const rlimit limit{64 * 1024 * 1024, 64 * 1024 * 1024};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        EXPECT_EQ(v.code, 0) << v.out << v.err;
        EXPECT_NE(v.out.find("' is exact: "), std::string::npos) << v.out << v.err;
    }
}
