// The renderer's --growth and --explain: every frame the canvas after its
// step, the GIF's frames the sheet's cells, one line of text a step.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "picture/construction.h"
#include "picture/growth_text.h"
#include "picture/picture_font.h"
#include "tests/image_file.h"
#include "tests/line_log.h"
#include "tests/process.h"
#include "tests/scratch_folder.h"
#include "tools/contact_sheet.h"

using namespace orvenit;

namespace {

// Runs the renderer as a process and compares what it writes with a Construction built here from
// the same recipe. One test decodes the GIF and the contact sheet and matches them frame by frame;
// the other matches printed text with the construction's steps. The counts of frames and lines are
// asserted first because the loops index by them.
ProcessResult render(const std::vector<std::string>& args) { return run(ORVENIT_RENDER, args); }

// A newline at the very end adds no empty entry, while a blank line in between does, so the size
// is an exact count of lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class Growth : public ScratchFolder {};

}  // namespace

TEST_F(Growth, EveryFrameIsTheCanvasAfterItsStepAndTheSheetsCell) {
    const Recipe recipe{{3, -7, 40, 90}, 12345, false};
    const std::string r = write_recipe(recipe);
    const struct {
        const char* unit;
        GrowthFrames frames;
    } units[] = {
        {"steps", GrowthFrames::steps}, {"segments", GrowthFrames::segments}, {"plants", GrowthFrames::plants}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        const auto gif = dir / (std::string(u.unit) + ".gif"), png = dir / (std::string(u.unit) + ".png");
        ASSERT_EQ(render({"--recipe", r, "--growth", u.unit, "--delay", "70", "-o", gif.string()}).code, 0);
        ASSERT_EQ(render({"--recipe", r, "--growth", u.unit, "--columns", "5", "-o", png.string()}).code, 0);
        const GifFile film = read_gif(gif);
        const platform::Bitmap sheet = read_png(png);

        Construction construction(recipe, picture_font(), platform::clBlack);
        const std::vector<std::size_t> ends = construction.frame_ends(u.frames);
        ASSERT_EQ(film.frames.size(), ends.size());
        // The count must also follow from the height alone, the recipe's 3.
        EXPECT_EQ(ends.size(), growth_frame_count(u.frames, 3));
        const ContactSheet layout(int(ends.size()), 5, Picture::side, Picture::side);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            // GIF delays are in hundredths of a second: 70 ms is 7.
            EXPECT_EQ(film.delays_cs[i], 7);
            ASSERT_EQ(film.frames[i], construction.after(ends[i]));
            // Cells fill row by row, five to a row: frame 7 is in column 2 of row 1, so x is 8 + 2
            // * 264 = 536.
            const int x = ContactSheet::margin + int(i % 5) * (Picture::side + ContactSheet::margin);
            const int y = ContactSheet::margin + int(i / 5) * layout.band_height();
            ASSERT_EQ(crop(sheet, x, y, Picture::side, Picture::side), film.frames[i]);
        }
    }
}

TEST_F(Growth, ExplainSaysEveryStepOnALineOfItsOwn) {
    const ProcessResult explained = render({"--vyska", "4", "--move", "dlzka=9", "--again", "--explain", "--lines"});
    ASSERT_EQ(explained.code, 0) << explained.err;
    const ProcessResult recipe = render({"--vyska", "4", "--move", "dlzka=9", "--again", "--print-recipe"});
    // The recipe printed after the same moves describes the last picture, so its steps can be
    // rebuilt without replaying them.
    const Recipe last = *parse_recipe(recipe.out.substr(0, recipe.out.find('\n'))).recipe;
    const Construction construction(last, picture_font(), platform::clBlack);

    const std::vector<std::string> out = lines_of(explained.out);
    // Five plants of 4 segments, each a stem piece and two branches: 60 lines.
    const std::size_t n = construction.steps().size(), plant_lines = 5 * 3 * 4;
    ASSERT_EQ(out.size(), plant_lines + n);
    // First the lines, then the construction: its plant lines are those lines.
    std::vector<PlantLine> drawn = read_lines(explained.out);
    drawn.resize(plant_lines);
    std::size_t line = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const DrawingStep& s = construction.steps()[k];
        EXPECT_EQ(out[plant_lines + k], step_line(s));
        // Other steps have text but no entry in drawn, so line advances separately from k.
        if (!is_plant_line(s.part)) continue;
        EXPECT_EQ(drawn[line].x1, s.x1);
        EXPECT_EQ(drawn[line].y2, s.y2);
        EXPECT_EQ(drawn[line].x2, s.x2) << out[plant_lines + k];
        ++line;
    }
    EXPECT_EQ(line, plant_lines);
    // Rastl.3's first branch: the draw below n * D = 9.
    const std::string& random_branch = out[plant_lines + 7 + 2 * 3 * 4 + 1];
    EXPECT_NE(random_branch.find("r1 = nahodne(9) = "), std::string::npos) << random_branch;
}
