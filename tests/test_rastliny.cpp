// The five plant generators against worked coordinates.
#include <optional>

#include "kresba_fixture.h"

namespace {

// Compares the lines a Kresba records while drawing with coordinates worked out beforehand, plant
// by plant. Most tests set the parameters with nastav, call kresli and then read one generator's
// lines from zaznam. Each segment gives three lines in a fixed order, the stem, the first tip and
// the second tip, and the checks pick lines by that order. The plants rastlina3 and strom1 take
// values from the shared zdroj, so their tips depend on how many values were taken before the
// picture; several tests therefore compare or reset the state of the source.
struct Parametre {
    std::int32_t H, L, D, S;
};

std::ostream& operator<<(std::ostream& os, const Parametre& p) {
    return os << "H=" << p.H << " L=" << p.L << " D=" << p.D << " S=" << p.S;
}

// X(0..H): the stem lines are every third line, from the foot to the top.
std::vector<std::int32_t> stonka(const std::vector<Ciara>& ciary) {
    std::vector<std::int32_t> x;
    // Indexes 0, 3, 6 and so on are the stem lines. H segments give H + 1 points, because the
    // first line adds its foot as well as its top. Without lines the result stays empty.
    for (std::size_t k = 0; k < ciary.size(); k += 3) {
        if (x.empty()) x.push_back(ciary[k].x1);
        x.push_back(ciary[k].x2);
    }
    return x;
}

}  // namespace

struct StonkaPripad {
    std::string generator;
    Parametre p;
    // Holds X(0) to X(H), so H + 1 values; a wrong count fails the comparison just as a wrong
    // coordinate does.
    std::vector<std::int32_t> x;
};

void PrintTo(const StonkaPripad& c, std::ostream* os) { *os << c.generator << " " << c.p; }

class Stonka : public KresbaTest, public testing::WithParamInterface<StonkaPripad> {};

TEST_P(Stonka, StemPointsAreExact) {
    const StonkaPripad& c = GetParam();
    nastav(c.p.H, c.p.L, c.p.D, c.p.S);
    kresli();
    EXPECT_EQ(stonka(zaznam.generatora(c.generator)), c.x) << c.generator << " " << c.p;
}

// The offset takes its sign from L and D together: {10, -5, 2, 0} and {10, 5, -2, 0} expect the
// same list. For equal parameters rastlina1 and rastlina2 have the same stem 50 columns apart.
// With L or D at 0 the stem stays on its base, as the last two cases show.
INSTANTIATE_TEST_SUITE_P(
    Rastliny, Stonka,
    testing::Values(
        StonkaPripad{"rastlina1", {10, 5, 2, 0}, {-99, -99, -100, -100, -100, -99, -99, -99, -100, -100, -100}},
        StonkaPripad{"rastlina2", {10, 5, 2, 0}, {-49, -49, -50, -50, -50, -49, -49, -49, -50, -50, -50}},
        // A negative L mirrors the offsets, not the pixels.
        StonkaPripad{"rastlina1", {10, -5, 2, 0}, {-100, -100, -99, -99, -99, -100, -100, -100, -99, -99, -99}},
        StonkaPripad{"rastlina1", {10, 5, -2, 0}, {-100, -100, -99, -99, -99, -100, -100, -100, -99, -99, -99}},
        StonkaPripad{"rastlina3", {10, 5, 2, 0}, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        StonkaPripad{"rastlina4", {10, 5, 2, 0}, {50, 50, 50, 50, 50, 50, 51, 51, 51, 51, 51}},
        StonkaPripad{"strom1", {10, 5, 2, 0}, {100, 100, 100, 100, 100, 100, 101, 101, 101, 101, 101}},
        StonkaPripad{"rastlina1", {3, 0, 45, 30}, {-100, -100, -100, -100}},
        StonkaPripad{"strom1", {3, 7, 0, 30}, {100, 100, 100, 100}}));

// Both tips of a segment start at its foot and spread around its top. In segment 1 of rastlina1
// the top is (-103, 14), and the tips end at -103 + 15 and -103 - 15, 4 above the top. The tips of
// rastlina2 spread 10 less: 0, then 5, then 9 and 8, against 10, 15, then 19 and 18.
TEST_F(KresbaTest, WaveStemPlantsDrawTheWorkedLinesInOrder) {
    nastav(3, 10, 45, 30);
    kresli();
    EXPECT_EQ(zaznam.generatora("rastlina1"),
              (std::vector<Ciara>{{"rastlina1", -92, 0, -95, 7},    {"rastlina1", -92, 0, -85, 11},
                                  {"rastlina1", -92, 0, -105, 11},  {"rastlina1", -95, 7, -103, 14},
                                  {"rastlina1", -95, 7, -88, 18},   {"rastlina1", -95, 7, -118, 18},
                                  {"rastlina1", -103, 14, -107, 21}, {"rastlina1", -103, 14, -88, 25},
                                  {"rastlina1", -103, 14, -125, 25}}));
    EXPECT_EQ(zaznam.generatora("rastlina2"),
              (std::vector<Ciara>{{"rastlina2", -42, 0, -45, 7},   {"rastlina2", -42, 0, -45, 11},
                                  {"rastlina2", -42, 0, -45, 11},  {"rastlina2", -45, 7, -53, 14},
                                  {"rastlina2", -45, 7, -48, 18},  {"rastlina2", -45, 7, -58, 18},
                                  {"rastlina2", -53, 14, -57, 21}, {"rastlina2", -53, 14, -48, 25},
                                  {"rastlina2", -53, 14, -65, 25}}));
}

// The two tips of one segment; a coordinate left empty is not checked.
struct SpickyPripad {
    std::string generator;
    Parametre p;
    // Counts from 0 and must stay below p.H, because it selects the lines to check.
    std::int32_t segment;
    std::optional<std::int32_t> x1, x2;
    std::int32_t y;
    std::string preco;
};

void PrintTo(const SpickyPripad& c, std::ostream* os) {
    *os << c.generator << " " << c.p << " segment " << c.segment << " (" << c.preco << ")";
}

class Spicky : public KresbaTest, public testing::WithParamInterface<SpickyPripad> {};

TEST_P(Spicky, TipsFollowTheNumberRules) {
    const SpickyPripad& c = GetParam();
    nastav(c.p.H, c.p.L, c.p.D, c.p.S);
    kresli();
    const std::vector<Ciara> ciary = zaznam.generatora(c.generator);
    ASSERT_EQ(ciary.size(), std::size_t(3 * c.p.H));
    const Ciara& prva = ciary[std::size_t(3 * c.segment + 1)];
    const Ciara& druha = ciary[std::size_t(3 * c.segment + 2)];
    SCOPED_TRACE(c.generator + " " + c.preco);
    if (c.x1) { EXPECT_EQ(prva.x2, *c.x1); }
    if (c.x2) { EXPECT_EQ(druha.x2, *c.x2); }
    EXPECT_EQ(prva.y2, c.y);
    EXPECT_EQ(druha.y2, c.y);
}

// The heights of rastlina1 and rastlina2 fit foot + 7 + 10 * sin S, cut toward zero. S = 30 adds 4
// and S = 150 adds 5, since the computed sines fall on either side of one half; S = -90 in segment
// 0 gives 7 - 9.99... and so -2. With i*S = 90 the tips of rastlina1 end at -100 + 19.99..., cut
// to -80, and at -100 - 19.99..., cut to -119. Rounding to nearest would change several of these.
INSTANTIATE_TEST_SUITE_P(
    Rastliny, Spicky,
    testing::Values(
        SpickyPripad{"rastlina1", {10, 5, 2, 0}, 0, -89, -109, 7, "start picture"},
        SpickyPripad{"rastlina1", {10, 5, 2, -30}, 1, -95, -105, 9, "S=-30 lifts 2"},
        SpickyPripad{"rastlina1", {10, 5, 2, 30}, 4, {}, {}, 28 + 11, "sin 30 deg lies below one half"},
        SpickyPripad{"rastlina2", {10, 5, 2, 150}, 4, {}, {}, 28 + 12, "sin 150 deg lies above one half"},
        SpickyPripad{"rastlina1", {10, 5, 2, 90}, 3, {}, {}, 21 + 16, "sin 90 deg lies just below 1"},
        SpickyPripad{"rastlina1", {10, 5, 2, -90}, 0, {}, {}, -2, "-2.999... truncates toward zero"},
        SpickyPripad{"rastlina1", {10, 5, 2, -90}, 1, {}, {}, 7 - 3, "later segments stand 3 below"},
        SpickyPripad{"rastlina1", {10, 0, 2, 90}, 1, -80, -119, 23, "i*S = 90"},
        SpickyPripad{"rastlina2", {10, 0, 2, 90}, 1, -40, -59, 23, "i*S = 90"},
        SpickyPripad{"rastlina1", {10, 0, 2, -90}, 1, -99, -100, 4, "i*S = -90"},
        SpickyPripad{"rastlina2", {10, 0, 2, -90}, 1, -59, -40, 4, "i*S = -90"},
        SpickyPripad{"rastlina4", {1, 5, 90, 0}, 0, 65, 45, 7, "branch bases held as doubles"},
        SpickyPripad{"rastlina3", {28, 5, 2, 90}, 0, {}, {}, 16, "tip heights in extended precision"},
        SpickyPripad{"rastlina3", {28, 5, 2, 90}, 27, {}, {}, 205, "tip heights in extended precision"},
        SpickyPripad{"strom1", {10, 5, 2, -90}, 2, {}, {}, 8, "strom1 tips rise with negative S"},
        SpickyPripad{"strom1", {10, 5, 2, 77}, 0, {}, {}, -7, "segment 0 always hangs to -7"},
        SpickyPripad{"strom1", {1, 5, 2, 0}, 0, {}, {}, -7, "H = 1"}));

// At D = 90 the offset lies just below 5, so cutting toward zero turns -100 - 4.99... into -104
// and -50 - 4.99... into -54. The x1 of the first line is the foot X(0).
TEST_F(KresbaTest, LowestStemPointWithNegativeLinearityAtNinetyDegrees) {
    nastav(10, -5, 90, 0);
    kresli();
    EXPECT_EQ(zaznam.generatora("rastlina1").front().x1, -104);
    EXPECT_EQ(zaznam.generatora("rastlina2").front().x1, -54);
    nastav(10, 5, 90, 0);
    kresli();
    EXPECT_EQ(zaznam.generatora("rastlina4")[0].x2, 54);  // X(1) stays below 55
}

TEST_F(KresbaTest, WithoutSubLinearityTheWaveTipsSitOnTheSegmentTop) {
    for (const Parametre p : {Parametre{12, 7, 33, 0}, Parametre{5, -20, -50, 0}, Parametre{28, 20, 100, 0}}) {
        nastav(p.H, p.L, p.D, p.S);
        kresli();
        const auto r1 = zaznam.generatora("rastlina1");
        const auto r2 = zaznam.generatora("rastlina2");
        // The step of 3 keeps k on a stem line. With S = 0 the tips of rastlina1 end 10 columns to
        // each side of the stem's top, while both tip lines of rastlina2 equal the whole stem
        // line.
        for (std::size_t k = 0; k < r1.size(); k += 3) {
            const Ciara& s = r1[k];
            EXPECT_EQ(r1[k + 1].x2, s.x2 + 10) << p;
            EXPECT_EQ(r1[k + 2].x2, s.x2 - 10) << p;
            EXPECT_EQ(r1[k + 1].y2, s.y2) << p;
            EXPECT_EQ(r2[k + 1], r2[k]) << p;
            EXPECT_EQ(r2[k + 2], r2[k]) << p;
        }
    }
}

TEST_F(KresbaTest, FirstPictureTips) {
    struct Segment {
        std::int32_t r3_x1, r3_x2, s1_x1, s1_x2;
    };
    // The tips that the first 40 random values give.
    const Segment tabulka[10] = {{0, 0, 100, 100}, {0, 0, 100, 100}, {3, 0, 103, 100}, {3, 3, 101, 100},
                                 {0, 4, 104, 103}, {5, 2, 104, 103}, {3, 4, 104, 103}, {4, 0, 102, 102},
                                 {5, 3, 103, 101}, {1, 0, 99, 102}};
    kresli();
    const auto r3 = zaznam.generatora("rastlina3");
    const auto r4 = zaznam.generatora("rastlina4");
    const auto s1 = zaznam.generatora("strom1");
    for (std::int32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        const Segment& t = tabulka[i];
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
        // The foot of segment i is X(i), but its tips stand around X(i + 1). The stem moves from
        // 50 to 51 at X(6), so segment 5 starts at 50 and already has its tips at 61 and 41.
        const std::int32_t foot = 50 + (i >= 6 ? 1 : 0);
        EXPECT_EQ(r4[k + 1], (Ciara{"rastlina4", foot, y_i, i < 5 ? 60 : 61, y_i + 7}));
        EXPECT_EQ(r4[k + 2], (Ciara{"rastlina4", foot, y_i, i < 5 ? 40 : 41, y_i + 7}));
    }
    // Ten segments with two random tips in each of two plants take exactly 40 values; one more or
    // one less would shift every later picture.
    EXPECT_EQ(zdroj.stav(), [] {
        NahodnyZdroj z;
        z.preskoc(40);
        return z.stav();
    }());
}

TEST(Redraw, SecondPictureContinuesTheSequence) {
    // What the second picture of a session draws for rastlina3, segment by segment.
    const std::int32_t cakane[10][2] = {{0, 0}, {0, 0}, {1, 2}, {5, 1}, {8, 6},
                                        {3, 7}, {10, 10}, {8, 5}, {5, 3}, {5, 18}};
    NahodnyZdroj z;
    z.preskoc(40);
    // Segment n - 1 takes two values from 0 to 2 * n - 1, the first tip's before the second's.
    // Segment 0 can give only 0 or 1, while segment 9 reaches up to 19 and gives 5 and 18 here.
    // Each call advances z, so the order of the two checks matters.
    for (std::int32_t n = 1; n <= 10; ++n) {
        EXPECT_EQ(nahodne(z, 2 * n), cakane[n - 1][0]) << "segment " << n - 1;
        EXPECT_EQ(nahodne(z, 2 * n), cakane[n - 1][1]) << "segment " << n - 1;
    }
}

TEST_F(KresbaTest, RedrawingWithTheSameParametersMovesOnlyTheRandomPlants) {
    const auto prva = kresli();
    const auto druha = kresli();
    // Two pictures were drawn, yet only 30 lines are found: the record starts anew with each
    // kresli. The earlier picture survives only in the list that kresli returned.
    EXPECT_EQ(zaznam.generatora("rastlina4").size(), 30u);
    for (const char* g : {"rastlina1", "rastlina2", "rastlina4"}) {
        std::vector<Ciara> a, b;
        for (const Ciara& c : prva) if (c.generator == g) a.push_back(c);
        for (const Ciara& c : druha) if (c.generator == g) b.push_back(c);
        EXPECT_EQ(a, b) << g;
    }
    EXPECT_NE(prva, druha);

    // The second picture is the first one drawn after 40 values were used.
    NahodnyZdroj posunuty;
    posunuty.preskoc(40);
    Kresba druha_kresba(pismo_obrazu(), posunuty, platforma::clBlack);
    ZaznamCiar zaznam2(druha_kresba);
    druha_kresba.kresli();
    EXPECT_EQ(zaznam2.ciary, druha);
}

TEST_F(KresbaTest, ZeroLengthDrawsNothingFromTheSequence) {
    nastav(10, 5, 0, 45);
    kresli();
    // State 1 is where the sequence starts, so no value was taken, although L and S are not zero.
    EXPECT_EQ(zdroj.stav(), 1u);
    const std::int32_t zaklad[] = {-100, -50, 0, 50, 100};
    const char* mena[] = {"rastlina1", "rastlina2", "rastlina3", "rastlina4", "strom1"};
    for (int p = 0; p < 5; ++p) {
        const auto ciary = zaznam.generatora(mena[p]);
        for (std::size_t k = 0; k < ciary.size(); k += 3) {
            EXPECT_EQ(ciary[k].x1, zaklad[p]) << mena[p];
            EXPECT_EQ(ciary[k].x2, zaklad[p]) << mena[p];
        }
    }
}

TEST_F(KresbaTest, NegativeLengthDrawsTheSameValuesAsPositive) {
    nastav(12, 6, 7, 0);
    kresli();
    const auto kladne = zaznam.generatora("rastlina3");
    const std::uint64_t stav = zdroj.stav();
    // Assigning to zdroj rewinds the source that kresba draws from, so both pictures start at the
    // same value and can be compared tip by tip.
    zdroj = NahodnyZdroj{};
    nastav(12, 6, -7, 0);
    kresli();
    const auto zaporne = zaznam.generatora("rastlina3");
    EXPECT_EQ(zdroj.stav(), stav);
    for (std::size_t k = 0; k < kladne.size(); k += 3) {
        EXPECT_EQ(kladne[k + 1].x2, zaporne[k + 1].x2);
        EXPECT_EQ(kladne[k + 2].x2, zaporne[k + 2].x2);
    }
}

// Five plants with three lines per segment make 15 * H lines, so H = 28 gives 420.
TEST_F(KresbaTest, EveryPlantDrawsThreeLinesPerSegment) {
    for (std::int32_t H : {1, 2, 28}) {
        nastav(H, 5, 2, 0);
        EXPECT_EQ(kresli().size(), std::size_t(15 * H)) << "H=" << H;
    }
    for (std::int32_t H : {0, -3}) {
        nastav(H, 5, 2, 0);
        // Read just before kresli, because the pictures above have already moved the source.
        const std::uint64_t stav = zdroj.stav();
        EXPECT_TRUE(kresli().empty()) << "H=" << H;
        EXPECT_EQ(zdroj.stav(), stav);
    }
}
