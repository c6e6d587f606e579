// Recipes: written, read strictly, and drawn again exactly.
#include <array>
#include <limits>

#include "kresba_fixture.h"
#include "recept.h"

namespace {

// Checks that a recipe holds all that is needed to draw a picture again. It carries the four
// parameters, the number of random values taken before the picture and whether it was the first
// one. The tests turn recipes into text with zapis_recept and back with citaj_recept, feed the
// reader malformed text, and draw from a recipe with nakresli on a new Kresba. The last test
// covers the property this relies on, that the count alone fixes the state of the random source.
struct Zapis {
    Recept recept;
    const char* text;
};

struct ZlyRecept {
    std::string text;
    std::string chyba;  // what the message must name
};

void PrintTo(const ZlyRecept& z, std::ostream* os) { *os << z.text; }

}  // namespace

// The second and third recipes put each parameter at one end of its range and then at the other,
// for example s180 and s-140. The second also has the largest 64-bit count.
TEST(Recept, IsWrittenAsOneLineAndReadBack) {
    const Zapis pripady[] = {
        {{{10, 5, 2, 0}, 0, true}, "orv1.v10.l5.d2.s0.r0.f1"},
        {{{28, -20, -50, 180}, std::numeric_limits<std::uint64_t>::max(), false},
         "orv1.v28.l-20.d-50.s180.r18446744073709551615.f0"},
        {{{1, 20, 100, -140}, 40, false}, "orv1.v1.l20.d100.s-140.r40.f0"},
    };
    for (const Zapis& z : pripady) {
        EXPECT_EQ(zapis_recept(z.recept), z.text);
        const CitanyRecept citany = citaj_recept(z.text);
        ASSERT_TRUE(citany.recept) << citany.chyba;
        EXPECT_EQ(*citany.recept, z.recept);
    }
}

class ZleRecepty : public testing::TestWithParam<ZlyRecept> {};

// The message echoes the refused text, so a newline in the input must appear as a backslash and an
// n for the message to stay on one line.
TEST_P(ZleRecepty, AreRefusedWithOneLineNamingTheField) {
    const CitanyRecept citany = citaj_recept(GetParam().text);
    EXPECT_FALSE(citany.recept);
    EXPECT_NE(citany.chyba.find(GetParam().chyba), std::string::npos) << citany.chyba;
    EXPECT_EQ(citany.chyba.find('\n'), std::string::npos) << citany.chyba;
}

// Each value has a single accepted spelling, so l05, l-0 and l+5 are refused although they denote
// numbers in range. The count 18446744073709551616 is 2^64, one more than 64 bits hold. A trailing
// dot makes an eighth, empty field.
INSTANTIATE_TEST_SUITE_P(
    Recept, ZleRecepty,
    testing::Values(ZlyRecept{"", "does not start with orv1."}, ZlyRecept{"ORV1.v10.l5.d2.s0.r0.f1", "does not start"},
                    ZlyRecept{"orv2.v10.l5.d2.s0.r0.f1", "format 'orv2' is not supported"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r0", "has 6 dot-separated fields"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r0.f1.", "has 8 dot-separated fields"},
                    ZlyRecept{"orv1.v0.l5.d2.s0.r0.f1", "field 2 must be v with vyska from 1 to 28, got 'v0'"},
                    ZlyRecept{"orv1.v10.l21.d2.s0.r0.f1", "field 3 must be l with linearita from -20 to 20"},
                    ZlyRecept{"orv1.v10.l05.d2.s0.r0.f1", "got 'l05'"}, ZlyRecept{"orv1.v10.l-0.d2.s0.r0.f1", "got 'l-0'"},
                    ZlyRecept{"orv1.v10.l+5.d2.s0.r0.f1", "got 'l+5'"},
                    ZlyRecept{"orv1.l5.v10.d2.s0.r0.f1", "field 2 must be v"},
                    ZlyRecept{"orv1.v10.l5.d101.s0.r0.f1", "dlzka from -50 to 100"},
                    ZlyRecept{"orv1.v10.l5.d2.s181.r0.f1", "sub from -140 to 180"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r-1.f1", "field 6 must be r"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r18446744073709551616.f1", "got 'r18446744073709551616'"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r.f1", "field 6 must be r"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r0.f2", "field 7 must be f0"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r0.f1 ", "got 'f1 '"},
                    ZlyRecept{"orv1.v10.l5.d2.s0.r0.f1\n", "got 'f1\\n'"}));

// A picture drawn again from its recipe, on a fresh program, is the same to
// the pixel and to the line, and leaves the random sequence where it was.
class ZnovaZReceptu : public KresbaTest {
protected:
    void porovnaj() {
        const Recept recept = kresba.recept();
        const std::vector<Ciara> povodne = zaznam.ciary;
        // This source stands at its start, so the pictures can agree only if nakresli moves it to
        // the recipe's count first.
        NahodnyZdroj iny_zdroj;
        Kresba znova(pismo_obrazu(), iny_zdroj, platforma::clBlack);
        ZaznamCiar znova_ciary(znova);
        znova.nakresli(recept);
        EXPECT_EQ(znova.recept(), recept);
        EXPECT_EQ(znova_ciary.ciary, povodne);
        EXPECT_TRUE(znova.bitmapa() == kresba.bitmapa());
        EXPECT_EQ(iny_zdroj.stav(), zdroj.stav());
    }
};

TEST_F(ZnovaZReceptu, AfterMovesNewVariationsAndSkips) {
    using Hodnoty = std::array<std::int32_t, 4>;
    const struct {
        const char* meno;
        std::uint64_t preskoc;
        std::vector<Hodnoty> obrazy;  // the values of each picture in turn
        bool prvy;
    } pripady[] = {
        {"the first picture", 0, {{10, 5, 2, 0}}, true},
        {"first after a skip", 1000003, {{10, 5, 2, 0}}, true},
        {"a move and a new variation", 0, {{10, 5, 2, 0}, {17, -3, 77, 120}, {17, -3, 77, 120}}, false},
        {"no random values (D = 0)", 0, {{10, 5, 2, 0}, {28, 20, 0, -140}}, false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.meno);
        zdroj = NahodnyZdroj::po(p.preskoc);
        // All cases share one kresba, whose pen keeps the colour of the last picture. Without this
        // reset the second case would not count as a first picture.
        kresba.platno().pen.color = platforma::clBlack;  // a fresh program's pen
        for (const Hodnoty& h : p.obrazy) {
            nastav(h[0], h[1], h[2], h[3]);
            kresli();
        }
        EXPECT_EQ(kresba.recept().prvy, p.prvy);
        porovnaj();
    }
}

TEST(NahodnyZdroj, CountFixesTheStateWhereverItWraps) {
    NahodnyZdroj a;
    // The skip takes 2^64 - 1 values and the next call one more, so the 64-bit count wraps to 0
    // just as the state returns to its start.
    a.preskoc(std::numeric_limits<std::uint64_t>::max());
    a.dalsie();  // 2^64 values: the sequence is back at its start
    EXPECT_EQ(a.pocet(), 0u);
    EXPECT_EQ(a.stav(), NahodnyZdroj{}.stav());
    NahodnyZdroj b;
    for (int k = 0; k < 1000; ++k) b.dalsie();
    EXPECT_EQ(NahodnyZdroj::po(1000).stav(), b.stav());
    EXPECT_EQ(b.pocet(), 1000u);
}
