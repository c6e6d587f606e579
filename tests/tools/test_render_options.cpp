// The renderer's command line read in process: what each option sets, and
// the one-line refusals that the process tests only see as text.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tools/output_plan.h"
#include "tools/render_options.h"

using namespace orvenit;

namespace {

RenderOptions parsed(const std::vector<std::string>& args) {
    const ParsedOptions p = parse_render_options(args);
    if (!p.options) ADD_FAILURE() << p.error;
    return p.options.value_or(RenderOptions{});
}

std::string refusal(const std::vector<std::string>& args) {
    const ParsedOptions p = parse_render_options(args);
    EXPECT_FALSE(p.options) << "accepted";
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    return p.error;
}

}  // namespace

TEST(RenderOptions, DefaultsAreTheWindowsFirstPicture) {
    const RenderOptions o = parsed({"-o", "x.png"});
    EXPECT_EQ(o.start, initial_values);
    EXPECT_EQ(o.skip, 0u);
    EXPECT_FALSE(o.recipe);
    EXPECT_TRUE(o.steps.empty());
    EXPECT_EQ(o.format, OutputFormat::png);
    EXPECT_EQ(o.scale, 1);
    EXPECT_EQ(o.delay_cs, 10);
}

TEST(RenderOptions, StartValuesMovesAndSweepInTheOrderGiven) {
    const RenderOptions o = parsed({"--vyska=28", "--sub", "-140", "--skip", "18446744073709551615", "--move",
                                    "dlzka=-50", "--again", "--move", "linearita=20", "--sweep", "sub=180..-140/40",
                                    "--delay", "250", "--scale", "16", "-o", "sheet.gif"});
    EXPECT_EQ(o.start, (Values{28, 5, 2, -140}));
    EXPECT_EQ(o.skip, std::numeric_limits<std::uint64_t>::max());
    ASSERT_EQ(o.steps.size(), 3u);
    EXPECT_EQ(o.steps[0].kind, RenderOptions::Step::move);
    EXPECT_EQ(o.steps[0].parameter, 2u);
    EXPECT_EQ(o.steps[0].value, -50);
    EXPECT_EQ(o.steps[1].kind, RenderOptions::Step::again);
    EXPECT_EQ(o.steps[2].parameter, 1u);
    EXPECT_EQ(o.steps[2].value, 20);
    ASSERT_TRUE(o.sweep);
    EXPECT_EQ(o.sweep->parameter, 3u);
    EXPECT_EQ(o.sweep->from, 180);
    EXPECT_EQ(o.sweep->to, -140);
    EXPECT_EQ(o.sweep->step, 40);
    EXPECT_EQ(o.delay_cs, 25);
    EXPECT_EQ(o.scale, 16);
    EXPECT_EQ(o.format, OutputFormat::gif);  // by the extension
    // Columns belong to a contact sheet, which a GIF is not.
    EXPECT_EQ(parsed({"--sweep", "sub=180..-140/40", "--columns", "3", "-o", "sheet.png"}).columns, 3);
}

TEST(RenderOptions, FormatFollowsTheExtensionUnlessTold) {
    EXPECT_EQ(parsed({"-o", "a.SVG"}).format, OutputFormat::svg);
    EXPECT_EQ(parsed({"-o", "-"}).format, OutputFormat::png);
    EXPECT_EQ(parsed({"--format", "gif", "-o", "a.png"}).format, OutputFormat::gif);
    const RenderOptions r = parsed({"--recipe", "orv1.v20.l-7.d40.s90.r12345.f0", "--print-recipe"});
    EXPECT_EQ(r.recipe, (Recipe{{20, -7, 40, 90}, 12345, false}));
    // The page's links and a recipe with white space around it read the same.
    for (const char* text : {"orv1.v20.l-7.d40.s90.r12345.f0 ", "https://example.org/#orv1.v20.l-7.d40.s90.r12345.f0"})
        EXPECT_EQ(parsed({"--recipe", text, "--print-recipe"}).recipe, (Recipe{{20, -7, 40, 90}, 12345, false}))
            << text;
}

TEST(RenderOptions, RefusalsNameTheOptionAndWhatItAccepts) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "nothing to do"},
        {{"--vyska", "0", "-o", "x.png"}, "--vyska expects an integer from 1 to 28"},
        {{"--vyska"}, "--vyska expects an integer from 1 to 28"},
        {{"--move", "hmm=3", "-o", "x.png"}, "--move expects NAME=N"},
        {{"--move", "sub=181", "-o", "x.png"}, "--move sub expects an integer from -140 to 180"},
        {{"--sweep", "sub=1..2", "--again", "-o", "x.gif"}, "--again must come before --sweep"},
        {{"--sweep", "sub=1..2", "--sweep", "sub=1..2", "-o", "x.gif"}, "--sweep can be given once"},
        {{"--scale", "17", "-o", "x.png"}, "--scale expects an integer from 1 to 16"},
        {{"--delay", "15", "-o", "x.gif"}, "in steps of 10, got '15'"},
        {{"--skip", "-1", "-o", "x.png"}, "--skip expects an integer from 0"},
        {{"--lines=yes"}, "--lines takes no value"},
        {{"--recipe", "orv1", "-o", "x.png"}, "--recipe: recipe 'orv1': has 1 dot-separated fields"},
        {{"--vyska", "5", "--recipe", "orv1.v10.l5.d2.s0.r0.f1", "-o", "x.png"}, "leave out --vyska"},
        {{"-o", "x.bmp"}, "cannot tell the format of 'x.bmp'"},
        {{"--bogus\x1b[31m"}, "unknown option '--bogus\\x1b[31m'"},
        // Options that would change an output there is none of.
        {{"--lines", "--scale", "2"}, "--scale applies to the output of -o, and there is none"},
        {{"--print-recipe", "--format", "svg"}, "--format applies to the output of -o"},
        {{"--lines", "--delay", "50", "--sweep", "sub=1..2"}, "--delay applies to the output of -o"},
        {{"--lines", "--columns", "2", "--sweep", "sub=1..2"}, "--columns applies to the output of -o"},
    };
    for (const auto& c : cases) EXPECT_NE(refusal(c.args).find(c.message), std::string::npos) << refusal(c.args);
}

// Sizes are worked out from the options before anything is drawn. No option
// in its range makes a PNG or GIF too large to hold (the tallest sheet has
// more rows than libpng allows unless told, and is made); a larger
// magnification would be refused with the size and the limit.
TEST(OutputPlan, SizesAreCheckedAgainstWhatTheFormatHolds) {
    const auto sweep = [](const std::vector<std::string>& more, int scale = 0) {
        std::vector<std::string> args = {"--sweep", "sub=-140..180"};
        args.insert(args.end(), more.begin(), more.end());
        RenderOptions o = parsed(args);
        if (scale) o.scale = scale;  // beyond what --scale takes
        return o;
    };
    const struct {
        RenderOptions options;
        const char* made;     // the description, when it is made
        const char* refused;  // the message, when it is refused
    } cases[] = {
        {sweep({"-o", "x.png", "--scale", "16"}), "a 76160x82208 contact sheet", ""},
        {sweep({"-o", "x.png", "--scale", "11", "--columns", "1"}), "a 2992x1006423 contact sheet", ""},
        {sweep({"-o", "x.png", "--scale", "16", "--columns", "64"}), "a 270464x27488 contact sheet", ""},
        {sweep({"-o", "x.gif", "--scale", "16"}), "a 321-frame 4096x4096 animation", ""},
        {sweep({"-o", "x.png", "--columns", "1"}, 30000), "",
         "--scale 30000 would make a 8160000x2744790000 contact sheet, beyond PNG's limit of 2147483647 rows and "
         "columns"},
        {sweep({"-o", "x.gif"}, 300), "",
         "--scale 300 would make a 321-frame 76800x76800 animation, beyond GIF's limit of 65535 rows and columns"},
    };
    for (const auto& c : cases) {
        const PlannedOutput planned = plan_output(c.options);
        if (*c.made) {
            ASSERT_TRUE(planned.plan) << planned.error;
            EXPECT_EQ(planned.plan->description(), c.made);
            EXPECT_LT(planned.plan->memory, 100u << 20) << c.made;  // flat, whatever the size
        } else {
            EXPECT_FALSE(planned.plan) << c.refused;
            EXPECT_EQ(planned.error, c.refused);
        }
    }
}
