// orvenit-render as a user runs it.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "kresba.h"
#include "pismo_obrazu.h"
#include "spustenie.h"
#include "zaznam_ciar.h"

namespace fs = std::filesystem;

namespace {

Vysledok render(const std::vector<std::string>& args, const std::string& stdout_path = "") {
    return spusti(ORVENIT_RENDER, args, stdout_path);
}

std::string precitaj(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RenderTest : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("orvenit-render-test-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

struct ZlyVstup {
    std::vector<std::string> args;
    std::string meno;  // what the message must name
};

void PrintTo(const ZlyVstup& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << ' ';
}

class ZleVolby : public RenderTest, public testing::WithParamInterface<ZlyVstup> {};

TEST_P(ZleVolby, BadInputNamesTheOptionExitsTwoAndWritesNothing) {
    std::vector<std::string> args = GetParam().args;
    const fs::path png = dir / "out.png";
    args.insert(args.begin(), {"-o", png.string()});
    const Vysledok v = render(args);
    EXPECT_EQ(v.kod, 2);
    EXPECT_TRUE(v.out.empty());
    EXPECT_EQ(std::count(v.err.begin(), v.err.end(), '\n'), 1) << v.err;
    EXPECT_EQ(v.err.rfind("orvenit-render: ", 0), 0u) << v.err;
    EXPECT_NE(v.err.find(GetParam().meno), std::string::npos) << v.err;
    EXPECT_TRUE(fs::is_empty(dir));
}

INSTANTIATE_TEST_SUITE_P(
    Render, ZleVolby,
    testing::Values(ZlyVstup{{"--vyska", "0"}, "--vyska expects an integer from 1 to 28"},
                    ZlyVstup{{"--vyska", "29"}, "--vyska"}, ZlyVstup{{"--vyska", "ten"}, "--vyska"},
                    ZlyVstup{{"--vyska", "1e1"}, "--vyska"}, ZlyVstup{{"--vyska"}, "--vyska"},
                    ZlyVstup{{"--linearita", "21"}, "--linearita expects an integer from -20 to 20"},
                    ZlyVstup{{"--dlzka=-51"}, "--dlzka expects an integer from -50 to 100"},
                    ZlyVstup{{"--sub", "181"}, "--sub expects an integer from -140 to 180"},
                    ZlyVstup{{"--sub", "99999999999"}, "--sub"},
                    ZlyVstup{{"--move", "vyska=29"}, "--move vyska expects an integer from 1 to 28"},
                    ZlyVstup{{"--move", "height=3"}, "--move expects NAME=N"},
                    ZlyVstup{{"--move", "vyska"}, "--move expects NAME=N"},
                    ZlyVstup{{"--skip", "-1"}, "--skip expects an integer from 0 to 18446744073709551615"},
                    ZlyVstup{{"--skip", "18446744073709551616"}, "--skip"},
                    ZlyVstup{{"--scale", "17"}, "--scale expects an integer from 1 to 16"},
                    ZlyVstup{{"--scale", "0"}, "--scale"}, ZlyVstup{{"--lines=yes"}, "--lines takes no value"},
                    ZlyVstup{{"--bogus"}, "unknown option '--bogus'"}, ZlyVstup{{"-o"}, "-o expects a file name"},
                    // Echoed values cannot break the one line.
                    ZlyVstup{{"--vyska", "5\n"}, "got '5\\n'"},
                    ZlyVstup{{"--move", "vyska=1\r\n2"}, "got '1\\r\\n2'"},
                    ZlyVstup{{"--bo\ngus"}, "unknown option '--bo\\ngus'"},
                    ZlyVstup{{"-o", "-", "--lines"}, "-o - and --lines would both write to standard output"}));

TEST_F(RenderTest, NothingToDoIsAnError) {
    const Vysledok v = render({"--vyska", "3"});
    EXPECT_EQ(v.kod, 2);
    EXPECT_NE(v.err.find("-o FILE, --lines"), std::string::npos) << v.err;
}

TEST_F(RenderTest, UnwritableOutputNamesThePathAndLeavesNoFile) {
    const fs::path png = dir / "missing-folder" / "out.png";
    const Vysledok v = render({"-o", png.string(), "--lines"});
    EXPECT_EQ(v.kod, 1);
    EXPECT_NE(v.err.find(png.string()), std::string::npos) << v.err;
    EXPECT_TRUE(v.out.empty());  // no lines for a run that failed
    EXPECT_TRUE(fs::is_empty(dir));

    const Vysledok na_priecinok = render({"-o", dir.string()});
    EXPECT_EQ(na_priecinok.kod, 1);
    EXPECT_NE(na_priecinok.err.find("Is a directory"), std::string::npos) << na_priecinok.err;
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(RenderTest, HelpAndVersion) {
    const Vysledok help = render({"--help"});
    EXPECT_EQ(help.kod, 0);
    EXPECT_NE(help.out.find("--move NAME=N"), std::string::npos);
    const Vysledok version = render({"--version"});
    EXPECT_EQ(version.kod, 0);
    EXPECT_EQ(version.out.rfind("orvenit-render ", 0), 0u);
}

TEST_F(RenderTest, LinesOfTheFirstPicture) {
    const Vysledok v = render({"--lines"});
    ASSERT_EQ(v.kod, 0) << v.err;
    const std::vector<Ciara> ciary = citaj_ciary(v.out);
    ASSERT_EQ(ciary.size(), 150u);
    EXPECT_EQ(v.out.substr(0, v.out.find('\n')), "rastlina1 -99 0 -99 7");
    EXPECT_EQ(ciary[119].generator, "rastlina4");
    EXPECT_EQ(ciary[120].generator, "strom1");
    EXPECT_EQ(ciary.back(), (Ciara{"strom1", 101, 63, 102, 56}));
}

TEST_F(RenderTest, PngIsTheHeadlessPicturePixelForPixel) {
    const fs::path png = dir / "obraz.png", velky = dir / "velky.png";
    ASSERT_EQ(render({"--vyska", "17", "--sub", "-40", "-o", png.string()}).kod, 0);
    ASSERT_EQ(render({"--vyska", "17", "--sub", "-40", "--output", velky.string(), "--scale", "3"}).kod, 0);

    NahodnyZdroj zdroj;
    Kresba kresba(pismo_obrazu(), zdroj, platforma::clBlack);
    kresba.vyska = 17;
    kresba.sub = -40;
    kresba.kresli();

    const QImage obraz(QString::fromStdString(png.string()));
    const QImage zvacseny(QString::fromStdString(velky.string()));
    ASSERT_EQ(obraz.size(), QSize(256, 256));
    ASSERT_EQ(zvacseny.size(), QSize(768, 768));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb c = kresba.bitmapa().pixel(x, y);
            ASSERT_EQ(obraz.pixel(x, y), c) << x << "," << y;
            for (int k = 0; k < 9; ++k) ASSERT_EQ(zvacseny.pixel(3 * x + k % 3, 3 * y + k / 3), c);
        }
}

TEST_F(RenderTest, MovesReplayRedrawsAndAMoveToTheSamePlaceDrawsNothing) {
    const auto ciary = [](const std::vector<std::string>& args) {
        std::vector<std::string> a = args;
        a.push_back("--lines");
        const Vysledok v = render(a);
        EXPECT_EQ(v.kod, 0) << v.err;
        return v.out;
    };
    const std::string prvy = ciary({});
    EXPECT_EQ(ciary({"--move", "dlzka=2", "--move", "vyska=10"}), prvy);
    // Two real moves are two more pictures of 40 and 44 random values.
    EXPECT_EQ(ciary({"--move", "vyska=11", "--move", "vyska=10"}), ciary({"--skip", "84"}));
    EXPECT_NE(ciary({"--move", "vyska=11", "--move", "vyska=10"}), prvy);
    // A move with D = 0 draws nothing from the sequence.
    EXPECT_EQ(ciary({"--move", "dlzka=0", "--move", "dlzka=2"}), ciary({"--skip", "40"}));
}

TEST_F(RenderTest, SkipTakesTheWholeRangeAtOnce) {
    const Vysledok v = render({"--skip", "18446744073709551615", "--move", "linearita=-3", "--lines"});
    EXPECT_EQ(v.kod, 0) << v.err;
    EXPECT_EQ(citaj_ciary(v.out).size(), 150u);
}

TEST_F(RenderTest, DashWritesTheSamePngToStandardOutput) {
    const fs::path png = dir / "obraz.png";
    ASSERT_EQ(render({"--vyska", "20", "--scale", "2", "-o", png.string()}).kod, 0);
    const Vysledok v = render({"--vyska", "20", "--scale", "2", "-o", "-"});
    EXPECT_EQ(v.kod, 0) << v.err;
    EXPECT_EQ(v.out, precitaj(png));
    EXPECT_FALSE(fs::exists("-"));
}

TEST_F(RenderTest, DevicesAndPipesStayWhatTheyWere) {
    const Vysledok na_null = render({"-o", "/dev/null"});
    EXPECT_EQ(na_null.kod, 0) << na_null.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path rura = dir / "rura", png = dir / "obraz.png";
    ASSERT_EQ(::mkfifo(rura.c_str(), 0600), 0);
    std::string prijate;
    std::thread citatel([&] { prijate = precitaj(rura); });
    const Vysledok do_rury = render({"-o", rura.string()});
    citatel.join();
    EXPECT_EQ(do_rury.kod, 0) << do_rury.err;
    EXPECT_TRUE(fs::is_fifo(rura));
    ASSERT_EQ(render({"-o", png.string()}).kod, 0);
    EXPECT_EQ(prijate, precitaj(png));
}

TEST_F(RenderTest, FullDeviceIsAFailureWithTheSystemsReason) {
    const Vysledok v = render({"-o", "/dev/full"});
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.err, "orvenit-render: cannot write '/dev/full': No space left on device\n");
}

// Standard output that cannot take what is written is a failure too.
class PlnyVystup : public RenderTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(PlnyVystup, ExitsOneWithOneLine) {
    const Vysledok v = render(GetParam(), "/dev/full");
    EXPECT_EQ(v.kod, 1);
    EXPECT_EQ(v.err, "orvenit-render: cannot write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Render, PlnyVystup,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
                                         std::vector<std::string>{"--lines"},
                                         std::vector<std::string>{"-o", "-", "--scale", "4"}));
