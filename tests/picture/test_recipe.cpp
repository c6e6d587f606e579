// Recipes: written, read strictly, and drawn again exactly.
#include <array>
#include <limits>

#include "tests/picture_fixture.h"
#include "picture/recipe.h"

using namespace orvenit;

namespace {

// Checks the one-line recipe text from both sides: what write_recipe gives must come back through
// parse_recipe unchanged, and text that differs in any tested detail must be refused with an exact
// message in two languages. A parse yields either a recipe or an error, and the error is turned
// into words by english_message and slovak_message. read_recipe is the lenient way in, which first
// takes the recipe out of links and white space. The fixture tests close the circle by drawing a
// picture again from its own recipe and comparing pixels, lines and random state.
struct WrittenCase {
    Recipe recipe;
    const char* text;
};

struct BadRecipe {
    std::string text;
    std::string error;  // what the message must name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadRecipe. Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const BadRecipe& z, std::ostream* os) { *os << z.text; }

}  // namespace

TEST(Recipe, IsWrittenAsOneLineAndReadBack) {
    // The fields stand in the order height v, then l, d, s, then the count r and the flag f. The
    // second and third cases take the limits: v 28 and 1, l -20 and 20, s 180 and -140, and r at
    // 2^64 - 1, which a signed 64-bit number could not hold.
    const WrittenCase cases[] = {
        {{{10, 5, 2, 0}, 0, true}, "orv1.v10.l5.d2.s0.r0.f1"},
        {{{28, -20, -50, 180}, std::numeric_limits<std::uint64_t>::max(), false},
         "orv1.v28.l-20.d-50.s180.r18446744073709551615.f0"},
        {{{1, 20, 100, -140}, 40, false}, "orv1.v1.l20.d100.s-140.r40.f0"},
    };
    for (const WrittenCase& z : cases) {
        EXPECT_EQ(write_recipe(z.recipe), z.text);
        const ParsedRecipe parsed = parse_recipe(z.text);
        // The streamed message is evaluated only on failure, when there is no recipe and an error
        // to dereference; the same pattern is used in the tests below.
        ASSERT_TRUE(parsed.recipe) << english_message(*parsed.error);
        EXPECT_EQ(*parsed.recipe, z.recipe);
    }
}

class BadRecipes : public testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipes, AreRefusedWithOneLineNamingTheField) {
    const ParsedRecipe parsed = parse_recipe(GetParam().text);
    EXPECT_FALSE(parsed.recipe);
    ASSERT_TRUE(parsed.error);
    const std::string message = english_message(*parsed.error);
    EXPECT_NE(message.find(GetParam().error), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Most numbers sit one step outside their range: v0, l21, d101, s181, and an r of 2^64, which
// would wrap to 0 if overflow went unnoticed. The forms l05, l-0 and l+5 would give values in
// range, yet are refused, so a number keeps a single spelling. The count of fields includes orv1
// itself, and a trailing dot adds an empty eighth one.
INSTANTIATE_TEST_SUITE_P(
    Recipe, BadRecipes,
    testing::Values(
        BadRecipe{"", "does not start with orv1."}, BadRecipe{"ORV1.v10.l5.d2.s0.r0.f1", "does not start"},
        BadRecipe{"orv2.v10.l5.d2.s0.r0.f1", "format 'orv2' is not supported"},
        BadRecipe{"orv1.v10.l5.d2.s0.r0", "has 6 dot-separated fields"},
        BadRecipe{"orv1.v10.l5.d2.s0.r0.f1.", "has 8 dot-separated fields"},
        BadRecipe{"orv1.v0.l5.d2.s0.r0.f1", "field 2 must be v with vyska from 1 to 28, got 'v0'"},
        BadRecipe{"orv1.v10.l21.d2.s0.r0.f1", "field 3 must be l with linearita from -20 to 20"},
        BadRecipe{"orv1.v10.l05.d2.s0.r0.f1", "got 'l05'"}, BadRecipe{"orv1.v10.l-0.d2.s0.r0.f1", "got 'l-0'"},
        BadRecipe{"orv1.v10.l+5.d2.s0.r0.f1", "got 'l+5'"}, BadRecipe{"orv1.l5.v10.d2.s0.r0.f1", "field 2 must be v"},
        BadRecipe{"orv1.v10.l5.d101.s0.r0.f1", "dlzka from -50 to 100"},
        BadRecipe{"orv1.v10.l5.d2.s181.r0.f1", "sub from -140 to 180"},
        BadRecipe{"orv1.v10.l5.d2.s0.r-1.f1", "field 6 must be r"},
        BadRecipe{"orv1.v10.l5.d2.s0.r18446744073709551616.f1", "got 'r18446744073709551616'"},
        BadRecipe{"orv1.v10.l5.d2.s0.r.f1", "field 6 must be r"},
        BadRecipe{"orv1.v10.l5.d2.s0.r0.f2", "field 7 must be f0"}, BadRecipe{"orv1.v10.l5.d2.s0.r0.f1 ", "got 'f1 '"},
        BadRecipe{"orv1.v10.l5.d2.s0.r0.f1\n", "got 'f1\\n'"}));

// What a message quotes reads true: a recipe is ASCII, so a look-alike shows
// as its code point and a byte that is not UTF-8 as the byte; a text too long
// to be a recipe is cut and echoed once, with its length.
TEST(Recipe, ErrorsShowWhatIsWrongInWhatTheyQuote) {
    const std::string long_tail(100000, 'x');
    const struct {
        std::string text;
        const char* english;
    } cases[] = {
        {"\u043erv1.v10.l5.d2.s0.r0.f1", "recipe '<U+043E>rv1.v10.l5.d2.s0.r0.f1': does not start with orv1."},
        {"orv1.v10.l\u22127.d2.s0.r0.f1",
         "recipe 'orv1.v10.l<U+2212>7.d2.s0.r0.f1': field 3 must be l with linearita from -20 to 20, got "
         "'l<U+2212>7'"},
        {"orv1.v10.l5.d2.s0.r0.f\xff\xfe",
         "recipe 'orv1.v10.l5.d2.s0.r0.f\\xff\\xfe': field 7 must be f0 (a later picture) or f1 (the first), got "
         "'f\\xff\\xfe'"},
        {"orv1.v10.l5.d2.s0.r0.f1" + long_tail,
         "recipe 'orv1.v10.l5.d2.s0.r0.f1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100023 characters): field 7 "
         "must be f0 (a later picture) or f1 (the first)"},
        {"orv9" + long_tail,
         "recipe 'orv9xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' (100004 characters): its format "
         "is not supported (this program reads orv1)"},
        {std::string(70, '\xff'),
         "recipe '\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff…' (70 "
         "characters): does not start with orv1."},
        // The longest recipe there is, one wrong, is echoed whole.
        {"orv1.v28.l-20.d-50.s-140.r18446744073709551615.f2",
         "recipe 'orv1.v28.l-20.d-50.s-140.r18446744073709551615.f2': field 7 must be f0 (a later picture) or f1 "
         "(the first), got 'f2'"},
    };
    for (const auto& z : cases) {
        const ParsedRecipe parsed = parse_recipe(z.text);
        ASSERT_TRUE(parsed.error) << z.english;
        EXPECT_EQ(english_message(*parsed.error), z.english);
    }
}

// A picture drawn again from its recipe, on a fresh program, is the same to
// the pixel and to the line, and leaves the random sequence where it was.
class DrawnAgainFromRecipe : public PictureTest {
protected:
    // Expects a picture already drawn by the fixture. Its recipe is the only thing handed to the
    // second Picture, whose source starts at state 1, so draw must itself move that source to the
    // recipe's position before it draws.
    void compare() {
        const Recipe recipe = picture.recipe();
        const std::vector<PlantLine> original = log.lines;
        RandomSource other_source;
        Picture again(picture_font(), other_source, platform::clBlack);
        // Attached after the Picture exists and before draw, or the lines would go unrecorded.
        LineLog lines_again(again);
        again.draw(recipe);
        EXPECT_EQ(again.recipe(), recipe);
        EXPECT_EQ(lines_again.lines, original);
        EXPECT_TRUE(again.bitmap() == picture.bitmap());
        // Equal states mean that both sources stand at the same place afterwards, so a further
        // picture would go on with the same numbers.
        EXPECT_EQ(other_source.state(), source.state());
    }
};

TEST_F(DrawnAgainFromRecipe, AfterMovesNewVariationsAndSkips) {
    // Only the last picture of each list is compared. In the third case the same values come
    // twice, so the second of them differs from the first by its place in the random sequence
    // alone, which the recipe's count has to capture.
    const struct {
        const char* name;
        std::uint64_t skip;
        std::vector<Values> pictures;  // the values of each picture in turn
        bool first;
    } cases[] = {
        {"the first picture", 0, {{10, 5, 2, 0}}, true},
        {"first after a skip", 1000003, {{10, 5, 2, 0}}, true},
        {"a move and a new variation", 0, {{10, 5, 2, 0}, {17, -3, 77, 120}, {17, -3, 77, 120}}, false},
        {"no random values (D = 0)", 0, {{10, 5, 2, 0}, {28, 20, 0, -140}}, false},
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(p.name);
        source = RandomSource::after(p.skip);
        // One Picture serves all the cases, so the pen left by the case before must be undone: the
        // second case expects first to be true although this object has already drawn.
        picture.canvas().pen.color = platform::clBlack;  // a fresh program's pen
        for (const Values& h : p.pictures) {
            picture.set_values(h);
            kresli();
        }
        EXPECT_EQ(picture.recipe().first, p.first);
        compare();
    }
}

// Recipe text as people hand it on: copied with white space around it, or as
// the page's link, is read by every front end as the recipe it carries.
TEST(Recipe, IsReadFromLinksAndAmidWhiteSpace) {
    const Recipe sample{{20, -7, 40, 90}, 12345, false};
    // A recipe in a link stands behind the #, and its percent escapes are decoded: %2E is a dot
    // and %2D a minus. The last text hides a space in %20, so white space has to be dropped after
    // decoding as well as before.
    const char* const texts[] = {
        "orv1.v20.l-7.d40.s90.r12345.f0",
        "  orv1.v20.l-7.d40.s90.r12345.f0 ",
        "\torv1.v20.l-7.d40.s90.r12345.f0\r\n",
        "https://example.org/orvenit/#orv1.v20.l-7.d40.s90.r12345.f0",
        "https://example.org/orvenit/?zoom=2#orv1.v20.l-7.d40.s90.r12345.f0\n",
        "https://example.org/orvenit/#orv1%2Ev20%2El%2D7.d40.s90.r12345.f0",
        "#orv1.v20.l-7.d40.s90.r12345.f0",
        "https://example.org/#%20orv1.v20.l-7.d40.s90.r12345.f0",
    };
    for (const char* text : texts) {
        const ParsedRecipe read = read_recipe(text);
        ASSERT_TRUE(read.recipe) << text << ": " << english_message(*read.error);
        EXPECT_EQ(*read.recipe, sample) << text;
    }
}

// What is still no recipe is refused as before, the message naming the text
// as it was given.
TEST(Recipe, ReadingRefusesWhatCarriesNoRecipe) {
    // An unfinished escape, the lone % at the end, stays in the text and spoils field 7. White
    // space is dropped only at the ends, so the space in 'f1 x' remains. In the last case the
    // quoted text still has the white space that was ignored in reading.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/orvenit/", "recipe 'https://example.org/orvenit/': does not start with orv1."},
        {"https://example.org/#orv1.v0.l5.d2.s0.r0.f1", "field 2 must be v with vyska from 1 to 28, got 'v0'"},
        {"https://example.org/#orv1.v10.l5.d2.s0.r0.f1%", "got 'f1%'"},
        {"orv1.v10.l5.d2.s0.r0.f1 x", "got 'f1 x'"},
        {" orv1\n", "recipe ' orv1\\n': has 1 dot-separated fields"},
    };
    for (const auto& [text, message] : cases) {
        const ParsedRecipe read = read_recipe(text);
        ASSERT_TRUE(read.error) << text;
        EXPECT_NE(english_message(*read.error).find(message), std::string::npos) << english_message(*read.error);
    }
}

// A number with a leading zero is refused for that, not as out of range.
TEST(Recipe, ALeadingZeroIsNamedAsSuch) {
    const struct {
        const char* text;
        const char* english;
    } cases[] = {
        {"orv1.v010.l5.d2.s0.r0.f1", "field 2 must be written without a leading zero, got 'v010'"},
        {"orv1.v10.l-05.d2.s0.r0.f1", "field 3 must be written without a leading zero, got 'l-05'"},
        {"orv1.v10.l5.d2.s00.r0.f1", "field 5 must be written without a leading zero, got 's00'"},
        {"orv1.v10.l5.d2.s0.r007.f1", "field 6 must be written without a leading zero, got 'r007'"},
    };
    for (const auto& z : cases) {
        const ParsedRecipe read = read_recipe(z.text);
        ASSERT_TRUE(read.error) << z.text;
        EXPECT_EQ(read.error->problem, RecipeError::Problem::leading_zero) << z.text;
        EXPECT_NE(english_message(*read.error).find(z.english), std::string::npos) << english_message(*read.error);
    }
}
