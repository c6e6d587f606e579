// The window program's command line: a recipe or a picture file to start
// with, --help and --version, every other option ignored.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Unit1/form/actions.h"
#include "Unit1/form/command_line.h"
#include "Unit1/form/language.h"
#include "picture/recipe.h"

using namespace orvenit;

namespace {

// One row of the table below: the arguments to parse and what the parsed command must hold. Rows
// are filled by position, so a member added in the middle shifts the values of the rows after it.
// The members after error have defaults, which lets a row that expects no help, version or file
// stop at error.
struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<Recipe> recipe;
    const char* error;  // part of the message; empty when there is none
    bool help = false;
    bool version = false;
    std::optional<std::string> file = std::nullopt;
    const char* slovak_start = "--recipe";  // how the Slovak message begins
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArgumentCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const ArgumentCase& a, std::ostream* os) { *os << a.name; }

class CommandLine : public testing::TestWithParam<ArgumentCase> {};

// The Slovak check relies on the window's language being Slovak when this runs, as nothing here
// sets it.
TEST_P(CommandLine, ReadsTheRecipeHelpAndVersionAndIgnoresTheRest) {
    const ArgumentCase& a = GetParam();
    const form::Command p = form::parse_command_line(a.arguments);
    EXPECT_EQ(p.recipe, a.recipe);
    EXPECT_EQ(p.help, a.help);
    EXPECT_EQ(p.version, a.version);
    EXPECT_EQ(p.file, a.file);
    // Tests the first character, not the pointer: a row with "" goes to the else branch, where
    // both messages must be empty. A row's error must therefore never be null.
    if (*a.error) {
        EXPECT_NE(p.error.find(a.error), std::string::npos) << p.error;
        // The terminal message has to stay on one line even when the argument holds a line break:
        // the row passing orv1 with a real newline expects it written as a backslash and an n.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
        EXPECT_TRUE(p.window_error.starts_with(a.slovak_start)) << p.window_error;
    } else {
        EXPECT_EQ(p.error, "");
        EXPECT_EQ(p.window_error, "");
    }
}

// What orv1.v20.l-7.d40.s90.r12345.f0 must parse to: v, l, d and s give the inner four numbers, r
// gives 12345, and f0 gives false.
const Recipe sample{{20, -7, 40, 90}, 12345, false};

// The rows also fix how arguments affect each other. The first bad recipe wins: bogus followed by
// a good one still leaves no recipe. The argument after --recipe is its value even if it is
// --help. A picture file with a second file or a recipe leaves both file and recipe empty. Row
// names become part of the test names through the lambda at the end, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, CommandLine,
    testing::Values(
        ArgumentCase{"nothing", {}, std::nullopt, ""},
        ArgumentCase{"others_ignored", {"--bogus", "-platform", "offscreen", "--recipes=x"}, std::nullopt, ""},
        ArgumentCase{"separate_value", {"--recipe", "orv1.v20.l-7.d40.s90.r12345.f0"}, sample, ""},
        ArgumentCase{"joined_value", {"-style", "x", "--recipe=orv1.v20.l-7.d40.s90.r12345.f0"}, sample, ""},
        ArgumentCase{
            "page_link", {"--recipe", "https://example.org/o/?zoom=2#orv1.v20.l-7.d40.s90.r12345.f0"}, sample, ""},
        ArgumentCase{"spaces_around", {"--recipe= orv1.v20.l-7.d40.s90.r12345.f0 "}, sample, ""},
        ArgumentCase{"leading_zero", {"--recipe", "orv1.v010.l5.d2.s0.r0.f1"}, std::nullopt, "without a leading zero"},
        ArgumentCase{"missing_value", {"--recipe"}, std::nullopt, "--recipe needs a recipe"},
        ArgumentCase{
            "bad_value", {"--recipe", "bogus"}, std::nullopt, "--recipe: recipe 'bogus': does not start with orv1"},
        ArgumentCase{"empty_joined_value", {"--recipe="}, std::nullopt, "recipe '': does not start with orv1"},
        ArgumentCase{"value_with_newline", {"--recipe", "orv1\n"}, std::nullopt, "'orv1\\n'"},
        ArgumentCase{"value_not_utf8", {"--recipe", "orv1.v10.l5.d2.s0.r0.f\xff"}, std::nullopt, "got 'f\\xff'"},
        ArgumentCase{
            "value_with_a_minus_sign", {"--recipe", "orv1.v10.l\u22127.d2.s0.r0.f1"}, std::nullopt, "got 'l<U+2212>7'"},
        ArgumentCase{"help", {"--help"}, std::nullopt, "", true, false},
        ArgumentCase{"short_help", {"-h"}, std::nullopt, "", true, false},
        ArgumentCase{"version_among_others", {"-style", "x", "--version"}, std::nullopt, "", false, true},
        ArgumentCase{"help_after_bad_recipe",
                     {"--recipe", "bogus", "--help"},
                     std::nullopt,
                     "does not start with orv1",
                     true,
                     false},
        ArgumentCase{"bad_recipe_then_good_one",
                     {"--recipe", "bogus", "--recipe", "orv1.v20.l-7.d40.s90.r12345.f0"},
                     std::nullopt,
                     "recipe 'bogus'"},
        ArgumentCase{"help_taken_as_the_recipe", {"--recipe", "--help"}, std::nullopt, "recipe '--help'"},
        ArgumentCase{"help_with_a_value_ignored", {"--help=x", "--versions"}, std::nullopt, ""},
        // A plain argument is a picture file to open; the toolkit's options
        // keep their values, with one dash or two.
        ArgumentCase{"file", {"rastliny.png"}, std::nullopt, "", false, false, "rastliny.png"},
        ArgumentCase{"file_among_the_toolkits_options",
                     {"-platform", "offscreen", "a.svg", "--style=x", "--display", ":1"},
                     std::nullopt,
                     "",
                     false,
                     false,
                     "a.svg"},
        ArgumentCase{"file_after_the_options_end", {"--", "--recipe"}, std::nullopt, "", false, false, "--recipe"},
        ArgumentCase{"file_and_help", {"a.png", "--help"}, std::nullopt, "", true, false, "a.png"},
        ArgumentCase{"two_files",
                     {"a.png", "b\x1b.png"},
                     std::nullopt,
                     "one picture file is opened at a time, not 'a.png' and 'b\\x1b.png'",
                     false,
                     false,
                     std::nullopt,
                     "otvára sa jeden obrázok naraz"},
        ArgumentCase{"file_and_recipe",
                     {"a.png", "--recipe", "orv1.v20.l-7.d40.s90.r12345.f0"},
                     std::nullopt,
                     "--recipe and a picture file 'a.png' cannot both be opened",
                     false,
                     false,
                     std::nullopt,
                     "--recipe a obrázok 'a.png'"}),
    [](const testing::TestParamInfo<ArgumentCase>& i) { return std::string(i.param.name); });

}  // namespace

// --help lists every key the window answers, from the table its menus are
// built from: a command added to the table is in the help too.
// A bad recipe's box in the window's language, the terminal's line in
// English whatever it is.
TEST(CommandLineLanguage, TheBoxSaysABadRecipeInTheWindowsLanguage) {
    // Only the last field is wrong, so the message has to be the one about field 7, which takes f0
    // or f1.
    const std::vector<std::string> arguments{"--recipe", "orv1.v10.l5.d2.s0.r0.f7"};
    const struct {
        const char* code;
        const char* box;
    } cases[] = {
        {"sk",
         "--recipe: recept 'orv1.v10.l5.d2.s0.r0.f7' má v poli 7 f0 (ďalší obrázok) alebo f1 (prvý obrázok), "
         "nie 'f7'."},
        {"en",
         "--recipe: recipe 'orv1.v10.l5.d2.s0.r0.f7': field 7 must be f0 (a later picture) or f1 (the first), "
         "got 'f7'"},
        {"cs",
         "--recipe: recept 'orv1.v10.l5.d2.s0.r0.f7' má mít v poli 7 f0 (další obrázek) nebo f1 (první "
         "obrázek), ne 'f7'."},
    };
    for (const auto& z : cases) {
        // The language is set before parsing because parse_command_line builds window_error in the
        // language current at that moment. The lookup's result is dereferenced directly, so each
        // code in the table must be one it knows.
        form::set_language(*form::language_of_code(z.code));
        const form::Command c = form::parse_command_line(arguments);
        EXPECT_EQ(c.window_error, z.box) << z.code;
        EXPECT_EQ(c.error,
                  "--recipe: recipe 'orv1.v10.l5.d2.s0.r0.f7': field 7 must be f0 (a later picture) or f1 "
                  "(the first), got 'f7'")
            << z.code;
    }
    // The language outlives this test, so it is put back for tests that expect Slovak. The EXPECT
    // checks above don't leave the function when they fail, so this line is still reached.
    form::set_language(form::slovak);
}

// Goes from the command table through keys_of and key_text to the text searched for, so a new
// command is checked without a change here.
TEST(WindowHelp, ListsEveryKeyOfTheCommandTable) {
    const std::string help = form::window_usage();
    for (const form::ActionEntry& command : form::actions)
        for (const form::KeyPress& key : form::keys_of(command)) {
            const std::string k = form::key_text(key);
            // The space before and the space or comma after keep a short key from being found
            // inside a longer one: F1 would otherwise match within F11. The help text must set off
            // each key this way.
            EXPECT_TRUE(help.find(" " + k + " ") != std::string::npos || help.find(" " + k + ",") != std::string::npos)
                << k;
        }
}
