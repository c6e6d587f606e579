// What the man page and the Windows README say of the window, against the
// program's own numbers: the client area and place, the sliders' ranges and
// the formats a picture is saved in.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Unit1/form/layout.h"
#include "Unit1/form/save_and_paste.h"
#include "picture/parameters.h"

namespace {

// The document with each run of white space one blank, as it reads.
std::string document(const char* path) {
    std::ifstream file(std::string(ORVENIT_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return std::regex_replace(text.str(), std::regex("\\s+"), " ");
}

}  // namespace

TEST(Documents, TheManPageGivesTheWindowsSizeAndPlace) {
    const std::string page = document("manual/orvenit.1.scd");
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(page, m, std::regex("client area is (\\d+) × (\\d+) pixels, placed at (\\d+), (\\d+)")));
    EXPECT_EQ(std::stoi(m[1]), form::client_area.width);
    EXPECT_EQ(std::stoi(m[2]), form::client_area.height);
    EXPECT_EQ(std::stoi(m[3]), form::window_left);
    EXPECT_EQ(std::stoi(m[4]), form::window_top);
}

TEST(Documents, TheReadmeGivesTheSlidersRangesAndTheSavedFormats) {
    const std::string readme = document("app_win32/README.txt");
    for (const orvenit::Parameter& p : orvenit::parameters) {
        const std::string caption(p.prefix.substr(0, p.prefix.size() - 2));  // without ": "
        // "Výška (1 až 28)" in Slovak, "(Výška, 1 to 28)" in English.
        const std::string slovak = caption + " (" + std::to_string(p.min) + " až " + std::to_string(p.max) + ")";
        const std::string english = "(" + caption + ", " + std::to_string(p.min) + " to " + std::to_string(p.max) + ")";
        EXPECT_NE(readme.find(slovak), std::string::npos) << slovak;
        EXPECT_NE(readme.find(english), std::string::npos) << english;
    }
    std::string pngs;
    for (const form::SaveFormat& f : form::save_formats)
        if (f.magnification) pngs += std::string(pngs.empty() ? "PNG " : ", ") + "x" + std::to_string(f.magnification);
    EXPECT_NE(readme.find("(" + pngs + " alebo SVG)"), std::string::npos) << pngs;
    EXPECT_NE(readme.find("(" + pngs + " or SVG)"), std::string::npos) << pngs;
    // The installer's, not only the zip's, way in.
    EXPECT_NE(readme.find("%LocalAppData%\\Programs\\Orvenit"), std::string::npos);
}
