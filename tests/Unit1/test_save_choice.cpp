// What the save dialog's answer means, whatever toolkit asks: a typed
// extension chooses the format, and the choice is remembered by name.
#include <gtest/gtest.h>

#include <string>

#include "Unit1/form/save_and_paste.h"

namespace {

const form::SaveFormat& format(const char* name) { return *form::save_format_named(name); }

}  // namespace

TEST(SaveChoice, ATypedExtensionChoosesTheFormatWhateverTheFilter) {
    const struct {
        const char* path;
        const char* filter;  // the format of the filter chosen
        const char* saved;   // the format written
    } cases[] = {
        {"/tmp/plants.svg", "png", "svg"},
        {"/tmp/plants.SVG", "png4", "svg"},
        {"/tmp/plants.png", "svg", "png"},
        {"/tmp/plants.png", "png4", "png4"},  // the filter's magnification
        {"/tmp/plants", "png2", "png2"},
        {"/tmp/plants", "svg", "svg"},
        {"/tmp/plants.gif", "svg", "svg"},
        {"/tmp/a.svg/plants", "png", "png"},  // a folder's name is no extension
        {"C:\\Obrázky\\plants.svg", "png8", "svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " with " + c.filter);
        EXPECT_EQ(&form::format_for_name(c.path, format(c.filter)), &format(c.saved));
    }
}

TEST(SaveChoice, FormatsAndFoldersAreRememberedByName) {
    for (const form::SaveFormat& f : form::save_formats)
        EXPECT_EQ(form::save_format_named(form::save_format_name(f)), &f) << f.filter;
    EXPECT_EQ(form::save_format_name(form::save_formats[0]), "png");
    EXPECT_EQ(form::save_format_named("gif"), nullptr);
    EXPECT_EQ(form::save_format_named(""), nullptr);
    EXPECT_EQ(form::folder_of("/home/u/Obrázky/a.png"), "/home/u/Obrázky");
    EXPECT_EQ(form::folder_of("/a.png"), "/");
    EXPECT_EQ(form::folder_of("C:\\Users\\u\\a.png"), "C:\\Users\\u");
    EXPECT_EQ(form::folder_of("a.png"), "");
}
