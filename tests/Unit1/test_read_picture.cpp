// The form's one way of reading a picture file (Unit1/form/open_picture.h),
// which the window calls on its only thread: a name swapped between a
// picture and a FIFO while it is read never keeps it waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "Unit1/form/language.h"
#include "Unit1/form/open_picture.h"
#include "picture/recipe_in_file.h"
#include "raster/bitmap.h"
#include "raster/png_encoder.h"
#include "system/quote.h"
#include "tests/scratch_folder.h"

namespace fs = std::filesystem;

class ReadPicture : public ScratchFolder {};

TEST_F(ReadPicture, AFileSwappedForAFifoNeverKeepsItWaiting) {
    const orvenit::CarriedRecipe carried{*orvenit::parse_recipe("orv1.v20.l-7.d40.s90.r12345.f0").recipe, std::nullopt,
                                         std::nullopt};
    const platform::Bitmap bitmap(4, 4);
    const std::vector<unsigned char> png = platform::encode_png(bitmap, 1, {}, orvenit::png_texts(carried));
    const fs::path good = dir / "good.png", fifo = dir / "fifo", name = dir / "swapped.png", spare = dir / "spare";
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::copy_file(good, name);
    // A read that waits ends the test program with SIGALRM instead of
    // leaving it waiting until the suite's deadline.
    ::alarm(30);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (bool which = false; !stop; which = !which) {
            fs::remove(spare);
            fs::create_hard_link(which ? good : fifo, spare);
            fs::rename(spare, name);
        }
    });
    int pictures = 0, refused = 0;
    for (int i = 0; i < 1000; ++i) {
        const form::OpenedPicture opened = form::read_picture(name.string());
        if (opened.recipe) {
            EXPECT_EQ(*opened.recipe, carried.recipe);
            ++pictures;
        } else {
            EXPECT_NE(opened.error.find("not a regular file"), std::string::npos) << opened.error;
            ++refused;
        }
    }
    stop = true;
    swapper.join();
    ::alarm(0);
    EXPECT_EQ(pictures + refused, 1000);
}

// The box says the system's reason in its own language.
TEST_F(ReadPicture, TheSlovakBoxSaysTheReasonInSlovak) {
    fs::create_directory(dir / "folder.png");
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"folder.png", "sa nedá prečítať: je to priečinok"},
        {"fifo.png", "sa nedá prečítať: nie je to obyčajný súbor"},
        {"missing.png", "sa nedá prečítať: neexistuje"},
    };
    for (const auto& z : cases) {
        const form::OpenedPicture opened = form::read_picture((dir / z.name).string());
        EXPECT_NE(opened.window_error.find(z.says), std::string::npos) << z.name << ": " << opened.window_error;
    }
}

// The box speaks the window's language, Czech too; the terminal's line stays
// the core's English, with its detail.
TEST_F(ReadPicture, TheBoxSaysWhyInTheWindowsLanguage) {
    const fs::path text = dir / "notes.png", plain = dir / "plain.png";
    std::ofstream(text) << "orv1.v20.l-7.d40.s90.r12345.f0\n";
    const std::vector<unsigned char> png = platform::encode_png(platform::Bitmap(2, 2), 1, {}, {});
    std::ofstream(plain, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    const struct {
        const char* code;
        fs::path file;
        const char* says;
    } cases[] = {
        {"cs", text, "není obrázek z programu Orvenit: není to PNG, SVG ani GIF."},
        {"cs", plain, "neobsahuje recept programu Orvenit."},
        {"cs", dir / "missing.png", "nelze přečíst: neexistuje"},
        {"en", plain, "carries no Orvenit recipe"},
        {"sk", plain, "nenesie recept programu Orvenit."},
    };
    for (const auto& z : cases) {
        form::set_language(*form::language_of_code(z.code));
        const form::OpenedPicture opened = form::read_picture(z.file.string());
        EXPECT_NE(opened.window_error.find(z.says), std::string::npos) << z.code << ": " << opened.window_error;
        EXPECT_NE(opened.window_error.find(platform::quoted_path(z.file.string())), std::string::npos)
            << opened.window_error;
        EXPECT_EQ(opened.error,
                  orvenit::english_message(orvenit::read_recipe_from_file(z.file.string()), z.file.string()));
    }
    form::set_language(form::slovak);
}
