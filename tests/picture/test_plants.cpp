// The five plant generators against worked coordinates.
#include <optional>

#include "tests/picture_fixture.h"

using namespace orvenit;

namespace {

// Compares the lines recorded while a picture is drawn with coordinates worked out beforehand. A
// test sets H, L, D and S, calls kresli() and reads one generator's lines from the log; segment i
// occupies entries 3i to 3i + 2, the stem line first and then the two tips. rastlina3 and strom1
// also consume values from the shared RandomSource, which carries on from one drawing to the next,
// so the order and number of kresli() calls decide what they show.
std::string describe(const Values& v) {
    return "H=" + std::to_string(v[0]) + " L=" + std::to_string(v[1]) + " D=" + std::to_string(v[2]) +
           " S=" + std::to_string(v[3]);
}

// X(0..H): the stem lines are every third line, from the foot to the top.
std::vector<std::int32_t> stem(const std::vector<PlantLine>& lines) {
    // H stem lines give H + 1 points: the start of the first line, then the end of each. No lines
    // give an empty result.
    std::vector<std::int32_t> x;
    for (std::size_t k = 0; k < lines.size(); k += 3) {
        if (x.empty()) x.push_back(lines[k].x1);
        x.push_back(lines[k].x2);
    }
    return x;
}

}  // namespace

struct StemCase {
    std::string generator;
    // Values holds H, L, D and S in that order, and x has H + 1 entries, eleven for H = 10.
    Values p;
    std::vector<std::int32_t> x;
};

void PrintTo(const StemCase& c, std::ostream* os) { *os << c.generator << " " << describe(c.p); }

class Stem : public PictureTest, public testing::WithParamInterface<StemCase> {};

// The whole vector is compared, so a wrong number of segments fails as well as a wrong point.
TEST_P(Stem, StemPointsAreExact) {
    const StemCase& c = GetParam();
    picture.set_values(c.p);
    kresli();
    EXPECT_EQ(stem(log.of_generator(c.generator)), c.x) << c.generator << " " << describe(c.p);
}

INSTANTIATE_TEST_SUITE_P(
    Plants, Stem,
    testing::Values(StemCase{"rastlina1", {10, 5, 2, 0}, {-99, -99, -100, -100, -100, -99, -99, -99, -100, -100, -100}},
                    StemCase{"rastlina2", {10, 5, 2, 0}, {-49, -49, -50, -50, -50, -49, -49, -49, -50, -50, -50}},
                    // A negative L mirrors the offsets, not the pixels.
                    StemCase{"rastlina1", {10, -5, 2, 0}, {-100, -100, -99, -99, -99, -100, -100, -100, -99, -99, -99}},
                    StemCase{"rastlina1", {10, 5, -2, 0}, {-100, -100, -99, -99, -99, -100, -100, -100, -99, -99, -99}},
                    StemCase{"rastlina3", {10, 5, 2, 0}, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
                    StemCase{"rastlina4", {10, 5, 2, 0}, {50, 50, 50, 50, 50, 50, 51, 51, 51, 51, 51}},
                    StemCase{"strom1", {10, 5, 2, 0}, {100, 100, 100, 100, 100, 100, 101, 101, 101, 101, 101}},
                    StemCase{"rastlina1", {3, 0, 45, 30}, {-100, -100, -100, -100}},
                    StemCase{"strom1", {3, 7, 0, 30}, {100, 100, 100, 100}}));

TEST_F(PictureTest, WaveStemPlantsDrawTheWorkedLinesInOrder) {
    set(3, 10, 45, 30);
    kresli();
    // Both tip lines start where their segment's stem line starts. In segment 1 rastlina1's tips
    // lie 15 pixels either side of the stem point -103.
    EXPECT_EQ(log.of_generator("rastlina1"), (std::vector<PlantLine>{{"rastlina1", -92, 0, -95, 7},
                                                                     {"rastlina1", -92, 0, -85, 11},
                                                                     {"rastlina1", -92, 0, -105, 11},
                                                                     {"rastlina1", -95, 7, -103, 14},
                                                                     {"rastlina1", -95, 7, -88, 18},
                                                                     {"rastlina1", -95, 7, -118, 18},
                                                                     {"rastlina1", -103, 14, -107, 21},
                                                                     {"rastlina1", -103, 14, -88, 25},
                                                                     {"rastlina1", -103, 14, -125, 25}}));
    // In segment 0 the two tips coincide at (-45, 11), as i*S is 0 there; in segment 1 they lie 5
    // either side of -53.
    EXPECT_EQ(log.of_generator("rastlina2"), (std::vector<PlantLine>{{"rastlina2", -42, 0, -45, 7},
                                                                     {"rastlina2", -42, 0, -45, 11},
                                                                     {"rastlina2", -42, 0, -45, 11},
                                                                     {"rastlina2", -45, 7, -53, 14},
                                                                     {"rastlina2", -45, 7, -48, 18},
                                                                     {"rastlina2", -45, 7, -58, 18},
                                                                     {"rastlina2", -53, 14, -57, 21},
                                                                     {"rastlina2", -53, 14, -48, 25},
                                                                     {"rastlina2", -53, 14, -65, 25}}));
}

// The two tips of one segment; a coordinate left empty is not checked.
struct TipsCase {
    std::string generator;
    Values p;
    // Counted from 0 at the foot, so it must stay below H, the first entry of p.
    std::int32_t segment;
    std::optional<std::int32_t> x1, x2;
    // Shared by both tips and, unlike the x coordinates, checked in every case.
    std::int32_t y;
    std::string why;
};

void PrintTo(const TipsCase& c, std::ostream* os) {
    *os << c.generator << " " << describe(c.p) << " segment " << c.segment << " (" << c.why << ")";
}

class Tips : public PictureTest, public testing::WithParamInterface<TipsCase> {};

TEST_P(Tips, TipsFollowTheNumberRules) {
    const TipsCase& c = GetParam();
    picture.set_values(c.p);
    kresli();
    const std::vector<PlantLine> lines = log.of_generator(c.generator);
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_EQ(lines.size(), std::size_t(3 * c.p[0]));
    const PlantLine& first = lines[std::size_t(3 * c.segment + 1)];
    const PlantLine& second = lines[std::size_t(3 * c.segment + 2)];
    SCOPED_TRACE(c.generator + " " + c.why);
    if (c.x1) {
        EXPECT_EQ(first.x2, *c.x1);
    }
    if (c.x2) {
        EXPECT_EQ(second.x2, *c.x2);
    }
    EXPECT_EQ(first.y2, c.y);
    EXPECT_EQ(second.y2, c.y);
}

// Heights follow from a factor slightly below pi/180. At S = 30, segment 4, the tip is 28 + 7 +
// 4.99..., which truncates to 39; at 150 degrees the sine is a little above one half and gives 40.
// At S = -90, segment 0 has 7 - 9.99... = -2.99..., truncated to -2, but segment 1 has 14 -
// 9.99... = 4.00..., so 4. For strom1 segment 2 gives 14 - 7 + 1.99..., so 8.
INSTANTIATE_TEST_SUITE_P(
    Plants, Tips,
    testing::Values(TipsCase{"rastlina1", {10, 5, 2, 0}, 0, -89, -109, 7, "start picture"},
                    TipsCase{"rastlina1", {10, 5, 2, -30}, 1, -95, -105, 9, "S=-30 lifts 2"},
                    TipsCase{"rastlina1", {10, 5, 2, 30}, 4, {}, {}, 28 + 11, "sin 30 deg lies below one half"},
                    TipsCase{"rastlina2", {10, 5, 2, 150}, 4, {}, {}, 28 + 12, "sin 150 deg lies above one half"},
                    TipsCase{"rastlina1", {10, 5, 2, 90}, 3, {}, {}, 21 + 16, "sin 90 deg lies just below 1"},
                    TipsCase{"rastlina1", {10, 5, 2, -90}, 0, {}, {}, -2, "-2.999... truncates toward zero"},
                    TipsCase{"rastlina1", {10, 5, 2, -90}, 1, {}, {}, 7 - 3, "later segments stand 3 below"},
                    TipsCase{"rastlina1", {10, 0, 2, 90}, 1, -80, -119, 23, "i*S = 90"},
                    TipsCase{"rastlina2", {10, 0, 2, 90}, 1, -40, -59, 23, "i*S = 90"},
                    TipsCase{"rastlina1", {10, 0, 2, -90}, 1, -99, -100, 4, "i*S = -90"},
                    TipsCase{"rastlina2", {10, 0, 2, -90}, 1, -59, -40, 4, "i*S = -90"},
                    TipsCase{"rastlina4", {1, 5, 90, 0}, 0, 65, 45, 7, "branch bases held as doubles"},
                    TipsCase{"rastlina3", {28, 5, 2, 90}, 0, {}, {}, 16, "tip heights in extended precision"},
                    TipsCase{"rastlina3", {28, 5, 2, 90}, 27, {}, {}, 205, "tip heights in extended precision"},
                    TipsCase{"strom1", {10, 5, 2, -90}, 2, {}, {}, 8, "strom1 tips rise with negative S"},
                    TipsCase{"strom1", {10, 5, 2, 77}, 0, {}, {}, -7, "segment 0 always hangs to -7"},
                    TipsCase{"strom1", {1, 5, 2, 0}, 0, {}, {}, -7, "H = 1"}));

// With L = -5 and D = 90 the lowest point is -100 - 4.99..., which truncates to -104, not -105.
TEST_F(PictureTest, LowestStemPointWithNegativeLinearityAtNinetyDegrees) {
    set(10, -5, 90, 0);
    kresli();
    EXPECT_EQ(log.of_generator("rastlina1").front().x1, -104);
    EXPECT_EQ(log.of_generator("rastlina2").front().x1, -54);
    set(10, 5, 90, 0);
    // The stem point 54.99... shows as 54, although adding 10 and rounding to double gives exactly
    // 65 for the tip: the stem is truncated from the extended value, the branch base from the
    // double.
    kresli();
    EXPECT_EQ(log.of_generator("rastlina4")[0].x2, 54);  // X(1) stays below 55
}

TEST_F(PictureTest, WithoutSubLinearityTheWaveTipsSitOnTheSegmentTop) {
    // The three sets differ in the signs of L and D, so the rule is tested on stems that lean
    // either way.
    for (const Values p : {Values{12, 7, 33, 0}, Values{5, -20, -50, 0}, Values{28, 20, 100, 0}}) {
        picture.set_values(p);
        kresli();
        const auto r1 = log.of_generator("rastlina1");
        const auto r2 = log.of_generator("rastlina2");
        for (std::size_t k = 0; k < r1.size(); k += 3) {
            const PlantLine& s = r1[k];
            EXPECT_EQ(r1[k + 1].x2, s.x2 + 10) << describe(p);
            EXPECT_EQ(r1[k + 2].x2, s.x2 - 10) << describe(p);
            EXPECT_EQ(r1[k + 1].y2, s.y2) << describe(p);
            // For rastlina2 the whole tip lines equal the stem line, start and end: without S its
            // branches have no spread.
            EXPECT_EQ(r2[k + 1], r2[k]) << describe(p);
            EXPECT_EQ(r2[k + 2], r2[k]) << describe(p);
        }
    }
}

TEST_F(PictureTest, FirstPictureTips) {
    struct Segment {
        // Tip x coordinates of rastlina3 and strom1, the plants that take random values; rastlina4
        // is computed in the loop instead.
        std::int32_t r3_x1, r3_x2, s1_x1, s1_x2;
    };
    // The tips that the first 40 random values give.
    const Segment table[10] = {{0, 0, 100, 100}, {0, 0, 100, 100}, {3, 0, 103, 100}, {3, 3, 101, 100}, {0, 4, 104, 103},
                               {5, 2, 104, 103}, {3, 4, 104, 103}, {4, 0, 102, 102}, {5, 3, 103, 101}, {1, 0, 99, 102}};
    kresli();
    const auto r3 = log.of_generator("rastlina3");
    const auto r4 = log.of_generator("rastlina4");
    const auto s1 = log.of_generator("strom1");
    for (std::int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        const Segment& t = table[i];
        const std::size_t k = std::size_t(3 * i);
        const std::int32_t y_i = 7 * i;
        EXPECT_EQ(r3[k + 1].x2, t.r3_x1);
        EXPECT_EQ(r3[k + 2].x2, t.r3_x2);
        EXPECT_EQ(r3[k + 1].y2, y_i + 7);
        EXPECT_EQ(r3[k + 2].y2, y_i + 7);
        EXPECT_EQ(s1[k + 1].x2, t.s1_x1);
        EXPECT_EQ(s1[k + 2].x2, t.s1_x2);
        EXPECT_EQ(s1[k + 1].y2, y_i - 7);
        EXPECT_EQ(s1[k + 2].y2, y_i - 7);
        // The foot is stem point i and the tips hang on point i + 1. The stem steps from 50 to 51
        // at point 6, so segment 5 still has foot 50 but tips at 61 and 41.
        const std::int32_t foot = 50 + (i >= 6 ? 1 : 0);
        EXPECT_EQ(r4[k + 1], (PlantLine{"rastlina4", foot, y_i, i < 5 ? 60 : 61, y_i + 7}));
        EXPECT_EQ(r4[k + 2], (PlantLine{"rastlina4", foot, y_i, i < 5 ? 40 : 41, y_i + 7}));
    }
    // Ten segments, two random plants and two tips make 40 values. Comparing the state with a
    // fresh source moved on by 40 catches one draw too many or too few, even if the pixels agree.
    EXPECT_EQ(source.state(), [] {
        RandomSource z;
        z.skip(40);
        return z.state();
    }());
}

TEST(Redraw, SecondPictureContinuesTheSequence) {
    // What the second picture of a session draws for rastlina3, segment by segment.
    const std::int32_t expected_values[10][2] = {{0, 0}, {0, 0},   {1, 2}, {5, 1}, {8, 6},
                                                 {3, 7}, {10, 10}, {8, 5}, {5, 3}, {5, 18}};
    RandomSource z;
    // Passes over what the first picture uses up, so the next value belongs to the second
    // picture's rastlina3.
    z.skip(40);
    for (std::int32_t n = 1; n <= 10; ++n) {
        // The argument grows with the segment, 2 at the foot and 20 at the top, and the two calls
        // must stay in this order: first tip, then second.
        EXPECT_EQ(nahodne(z, 2 * n), expected_values[n - 1][0]) << "segment " << n - 1;
        EXPECT_EQ(nahodne(z, 2 * n), expected_values[n - 1][1]) << "segment " << n - 1;
    }
}

TEST_F(PictureTest, RedrawingWithTheSameParametersMovesOnlyTheRandomPlants) {
    const auto first = kresli();
    const auto second = kresli();
    // Thirty lines are one drawing of ten segments; two drawings would make 60, so the log holds
    // just the latest one.
    EXPECT_EQ(log.of_generator("rastlina4").size(), 30u);
    for (const char* g : {"rastlina1", "rastlina2", "rastlina4"}) {
        std::vector<PlantLine> a, b;
        for (const PlantLine& c : first)
            if (c.generator == g) a.push_back(c);
        for (const PlantLine& c : second)
            if (c.generator == g) b.push_back(c);
        EXPECT_EQ(a, b) << g;
    }
    EXPECT_NE(first, second);

    // The second picture is the first one drawn after 40 values were used.
    RandomSource shifted;
    // A separate picture with a source advanced by 40 must draw the same lines, which shows that
    // nothing but the position in the sequence carries over from the first drawing.
    shifted.skip(40);
    Picture second_picture(picture_font(), shifted, platform::clBlack);
    LineLog log2(second_picture);
    second_picture.kresli();
    EXPECT_EQ(log2.lines, second);
}

TEST_F(PictureTest, ZeroLengthDrawsNothingFromTheSequence) {
    set(10, 5, 0, 45);
    kresli();
    // With D = 0 the random plants must not touch the source: even a draw whose result is
    // discarded would shift the pictures that follow.
    EXPECT_EQ(source.state(), 1u);
    const std::int32_t base[] = {-100, -50, 0, 50, 100};
    const char* names[] = {"rastlina1", "rastlina2", "rastlina3", "rastlina4", "strom1"};
    for (int p = 0; p < 5; ++p) {
        const auto lines = log.of_generator(names[p]);
        // Steps over the tips; just the stem lines have to stand on the foot, although L and S are
        // not zero.
        for (std::size_t k = 0; k < lines.size(); k += 3) {
            EXPECT_EQ(lines[k].x1, base[p]) << names[p];
            EXPECT_EQ(lines[k].x2, base[p]) << names[p];
        }
    }
}

TEST_F(PictureTest, NegativeLengthDrawsTheSameValuesAsPositive) {
    set(12, 6, 7, 0);
    kresli();
    const auto positive = log.of_generator("rastlina3");
    const std::uint64_t state = source.state();
    // Puts the sequence back to its start, so both drawings get the same values and can be
    // compared tip by tip.
    source = RandomSource{};
    set(12, 6, -7, 0);
    kresli();
    const auto negative = log.of_generator("rastlina3");
    EXPECT_EQ(source.state(), state);
    // Only the x coordinates of the tips are compared; the stem lines at k are left out.
    for (std::size_t k = 0; k < positive.size(); k += 3) {
        EXPECT_EQ(positive[k + 1].x2, negative[k + 1].x2);
        EXPECT_EQ(positive[k + 2].x2, negative[k + 2].x2);
    }
}

TEST_F(PictureTest, EveryPlantDrawsThreeLinesPerSegment) {
    for (std::int32_t H : {1, 2, 28}) {
        set(H, 5, 2, 0);
        // Five plants with three lines per segment make 15 per segment: 420 for H = 28.
        EXPECT_EQ(kresli().size(), std::size_t(15 * H)) << "H=" << H;
    }
    for (std::int32_t H : {0, -3}) {
        set(H, 5, 2, 0);
        // Taken afresh in each round because the drawings above have already moved the source on;
        // an empty picture must leave it where it was.
        const std::uint64_t state = source.state();
        EXPECT_TRUE(kresli().empty()) << "H=" << H;
        EXPECT_EQ(source.state(), state);
    }
}
