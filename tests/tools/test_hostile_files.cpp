// --check and --from over files made to hurt them: each fault a crafted file
// once caused (a crash, a hang, an allocation of gigabytes, a wrong "exact")
// has its file here, and every one is checked within a small memory limit;
// files swapped for others while they are read, many times over.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/crafted_files.h"
#include "tests/file_contents.h"
#include "tests/process.h"
#include "tests/scratch_folder.h"

using crafted::be32;
using png_chunks::Bytes;
using png_chunks::chunk;
namespace fs = std::filesystem;

namespace {

const std::string recipe = "orv1.v20.l-7.d40.s90.r12345.f0";

// Limits of the renderer as a process: the address space --check of any
// file must fit in, and a deadline against a hang (the alarm outlives exec).
void limited() {
#ifndef __SANITIZE_ADDRESS__
    const rlimit limit{64 * 1024 * 1024, 64 * 1024 * 1024};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    ::alarm(20);
}

ProcessResult render(const std::vector<std::string>& args) { return run(ORVENIT_RENDER, args, "", limited); }

class HostileFiles : public ScratchFolder {
protected:
    fs::path rendered(const char* name, std::vector<std::string> args = {}) {
        const fs::path file = dir / name;
        args.insert(args.begin(), {"--recipe", recipe});
        args.insert(args.end(), {"-o", file.string()});
        EXPECT_EQ(run(ORVENIT_RENDER, args).code, 0) << name;
        return file;
    }
    fs::path file(const char* name, const Bytes& bytes) {
        write_bytes(dir / name, bytes);
        return dir / name;
    }
};

}  // namespace

// One crafted file for each fault: what --check says (and its exit), and
// that --from still reads a recipe the file carries.
TEST_F(HostileFiles, EachCraftedFileIsCheckedWithinTheLimitAndSaysWhy) {
    const Bytes png = bytes_of(rendered("a.png")), gif = bytes_of(rendered("a.gif"));
    const Bytes svg = bytes_of(rendered("a.svg"));
    Bytes svg_newlines = svg;
    svg_newlines.resize(svg.size() + (std::size_t(64) << 20), '\n');
    const auto joined = [](std::initializer_list<Bytes> parts) { return png_chunks::joined(parts); };

    const struct {
        const char* what;
        fs::path file;
        int code;          // of --check
        const char* says;  // among its line
        bool from_reads;   // --from still gives the recipe
    } cases[] = {
        {"a second header of 4 bytes", file("ihdr.png", crafted::png_before(png, "tEXt", chunk("IHDR", "abcd"))), 2,
         "second header (IHDR)", false},
        {"an interlaced picture at x16", file("interlaced.png", crafted::png_header_set(png, 256 * 16, 256 * 16, true)),
         1, "interlaced", true},
        {"a huge picture", file("huge.png", crafted::png_header_set(png, 1048576, 256, false)), 1, "1048576x256", true},
        {"an APNG", file("apng.png", crafted::png_before(png, "IDAT", chunk("acTL", be32({1, 0})))), 1,
         "animation (APNG chunk 'acTL')", true},
        {"APNG frames after the image",
         file("fdat.png", crafted::png_before(png, "IEND", chunk("fdAT", be32({1}) + std::string(8, '\0')))), 1,
         "animation (APNG chunk 'fdAT')", true},
        {"a gamma of 0.1", file("gamma.png", crafted::png_before(png, "IDAT", chunk("gAMA", be32({10000})))), 1,
         "gamma (gAMA) of 0.1", true},
        {"other primaries",
         file("chrm.png",
              crafted::png_before(png, "IDAT",
                                  chunk("cHRM", be32({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6001})))),
         1, "primaries (cHRM)", true},
        {"a colour profile",
         file("iccp.png", crafted::png_before(png, "IDAT", chunk("iCCP", std::string("icc\0\0x", 6)))), 1, "iCCP",
         true},
        {"sRGB restated as ImageMagick saves it",
         file("magick.png",
              crafted::png_before(
                  png, "IDAT",
                  joined({chunk("gAMA", be32({45455})),
                          chunk("cHRM", be32({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000})),
                          chunk("bKGD", std::string(1, '\0')), chunk("tIME", std::string("\x07\xEB\1\4\5\6\7", 7)),
                          png_chunks::text_chunk("date:create", "2027-01-04T05:20:33+00:00")}))),
         0, "is exact", true},
        {"a damaged palette",
         file("plte.png",
              [&] {
                  Bytes b = png;
                  b[std::string(b.begin(), b.end()).find("PLTE") + 5] ^= 1;
                  return b;
              }()),
         2, "'PLTE' is damaged", false},
        {"a grid of 2^31 - 1 variations",
         file("variations.png", crafted::png_recipe_replaced(png, recipe + " variations 2147483647")), 2,
         "which is not a recipe", false},
        {"a GIF disposed of to the frame before", file("previous.gif", crafted::gif_disposed(gif, 3)), 1,
         "disposed of to the frame before it", true},
        {"a GIF disposed of to the background", file("background.gif", crafted::gif_disposed(gif, 2)), 1,
         "disposed of to the background", true},
        {"a GIF frame of 65535 x 65535", file("frame.gif", crafted::gif_frame_size(gif, 65535, 65535)), 1,
         "reaches beyond the GIF's screen", true},
        {"an SVG followed by 64 MiB of newlines", file("newlines.svg", svg_newlines), 1, "lines of its drawing", true},
        {"an exact SVG", dir / "a.svg", 0, "is exact", true},
    };
    for (const auto& z : cases) {
        const ProcessResult v = render({"--check", z.file.string()});
        EXPECT_EQ(v.code, z.code) << z.what << ": " << v.out << v.err;
        const std::string said = v.out + v.err;
        EXPECT_NE(said.find(z.says), std::string::npos) << z.what << ": " << said;
        const ProcessResult from = render({"--from", z.file.string(), "--print-recipe"});
        EXPECT_EQ(from.code, z.from_reads ? 0 : 2) << z.what << ": " << from.out << from.err;
        if (z.from_reads) {
            EXPECT_EQ(from.out.substr(0, recipe.size()), recipe) << z.what;
        }
    }
}

// A name swapped between a picture and another file while it is checked or
// read: the file opened is the one read to the end, so every run gives a
// verdict on one file or the other, never a crash or a hang (the alarm
// would end a hung run with SIGALRM).
TEST_F(HostileFiles, AFileSwappedWhileReadGivesAVerdictOnOneFile) {
    const fs::path good = rendered("good.png");
    const fs::path wide = file("wide.png", crafted::png_header_set(bytes_of(good), 1048576, 256, false));
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path name = dir / "swapped.png", spare = dir / "spare";
    for (const fs::path& other : {wide, fifo}) {
        fs::remove(name);
        fs::copy_file(good, name);
        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            for (bool which = false; !stop; which = !which) {
                fs::remove(spare);
                fs::create_hard_link(which ? good : other, spare);
                fs::rename(spare, name);
            }
        });
        for (int i = 0; i < 250; ++i) {
            for (const char* option : {"--check", "--from"}) {
                std::vector<std::string> args = {option, name.string()};
                if (std::string(option) == "--from") args.push_back("--print-recipe");
                const ProcessResult v = render(args);
                ASSERT_GE(v.code, 0) << option;
                ASSERT_LE(v.code, 2) << option << " run " << i << ": " << v.out << v.err;
                if (v.code == 0 && std::string(option) == "--check") {
                    EXPECT_NE(v.out.find("is exact"), std::string::npos) << v.out;
                }
            }
        }
        stop = true;
        swapper.join();
    }
}
