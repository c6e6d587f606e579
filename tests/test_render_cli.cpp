// orvenit-render as a user runs it.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "subor.h"
#include "kresba.h"
#include "pismo_obrazu.h"
#include "spustenie.h"
#include "zaznam_ciar.h"

namespace fs = std::filesystem;

namespace {

// Runs the program as a separate process and judges it by its exit code, its two output streams
// and the files it leaves. Bad input must give code 2 and a failed write code 1. Pictures are
// checked against a Kresba drawn within the test, or against another run that should reach the
// same picture by another way, such as a skip, a recipe or a series of moves. Tests that write
// files use a folder of their own, which RenderTest creates before the test and removes after it.
Vysledok render(const std::vector<std::string>& args, const std::string& stdout_path = "") {
    return spusti(ORVENIT_RENDER, args, stdout_path);
}

// The process id and the test name keep the folders of parallel runs apart. The name of a
// parameterised test ends in a slash and its index, so dir is then nested, which
// create_directories allows. Removing dir first clears what an interrupted run with the same id
// may have left, since some tests require an empty folder.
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
    // A valid output comes first, so the refusal is due to the tested arguments and not to having
    // nothing to do. Cases with their own -o rely on the later one taking effect.
    args.insert(args.begin(), {"-o", png.string()});
    const Vysledok v = render(args);
    EXPECT_EQ(v.kod, 2);
    EXPECT_TRUE(v.out.empty());
    EXPECT_EQ(std::count(v.err.begin(), v.err.end(), '\n'), 1) << v.err;
    // An rfind that may match only at position 0 tests whether the message starts with the
    // program's name.
    EXPECT_EQ(v.err.rfind("orvenit-render: ", 0), 0u) << v.err;
    EXPECT_NE(v.err.find(GetParam().meno), std::string::npos) << v.err;
    EXPECT_TRUE(fs::is_empty(dir));
}

// Numbers are tried just outside their ranges, such as 0 and 29 for 1 to 28, and also as text, as
// 1e1 and with too many digits. The skip of 18446744073709551616 is 2^64, one too many for 64
// bits. A GIF stores delays as a 16-bit count of hundredths of a second, hence steps of 10 ms up
// to 65535 * 10 = 655350. Some cases are valid options in a wrong combination or order, such as
// --again after --sweep.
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
                    ZlyVstup{{"-o", "-", "--lines"}, "-o - and --lines or --print-recipe would all write"},
                    ZlyVstup{{"--recipe", "orv1.v10.l5.d2.s0.r0"}, "--recipe: recipe 'orv1.v10.l5.d2.s0.r0': has 6"},
                    ZlyVstup{{"--skip", "3", "--recipe", "orv1.v10.l5.d2.s0.r0.f1"}, "leave out --skip"},
                    ZlyVstup{{"--format", "jpeg"}, "--format expects png, svg or gif, got 'jpeg'"},
                    ZlyVstup{{"-o", "picture.jpg"}, "cannot tell the format of 'picture.jpg'"},
                    ZlyVstup{{"-o", "film.svg", "--sweep", "sub=1..3"}, "not svg"},
                    ZlyVstup{{"--sweep", "sub=1..181"}, "--sweep sub expects an integer from -140 to 180, got '181'"},
                    ZlyVstup{{"--sweep", "sub=1..5/0"}, "--sweep sub step expects"},
                    ZlyVstup{{"--sweep", "height=1..5"}, "--sweep expects NAME=A..B"},
                    ZlyVstup{{"--sweep", "vyska=1..5", "--again"}, "--again must come before --sweep"},
                    ZlyVstup{{"--delay", "15"}, "--delay expects milliseconds from 0 to 655350 in steps of 10"},
                    ZlyVstup{{"--columns", "3"}, "--columns goes with --sweep"}));

// The value itself is valid; the error is that no output was asked for, and it counts as bad input
// with code 2.
TEST_F(RenderTest, NothingToDoIsAnError) {
    const Vysledok v = render({"--vyska", "3"});
    EXPECT_EQ(v.kod, 2);
    EXPECT_NE(v.err.find("-o FILE, --lines"), std::string::npos) << v.err;
}

// The arguments are valid here, so the code is 1 and not 2. The lines must wait until the file is
// written, or a failed run would already have printed them.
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

// Five plants of 10 segments with 3 lines each make 150 lines, 30 per plant, so strom1 begins at
// index 120. The last line is the second tip of segment 9: it starts at height 9 * 7 = 63 and
// hangs 7 lower, at 56.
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

    // The expected picture is drawn in this process with the same two values changed and the
    // others left at their start values.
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
            // The nine values of k cover the 3 x 3 block of one source pixel: k % 3 is the column
            // and k / 3 the row, so k = 5 is column 2 of row 1.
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
    // Both moves name the value the slider already has, so no new picture is drawn and the random
    // sequence stays in place.
    EXPECT_EQ(ciary({"--move", "dlzka=2", "--move", "vyska=10"}), prvy);
    // Two real moves are two more pictures of 40 and 44 random values.
    EXPECT_EQ(ciary({"--move", "vyska=11", "--move", "vyska=10"}), ciary({"--skip", "84"}));
    EXPECT_NE(ciary({"--move", "vyska=11", "--move", "vyska=10"}), prvy);
    // A move with D = 0 draws nothing from the sequence.
    EXPECT_EQ(ciary({"--move", "dlzka=0", "--move", "dlzka=2"}), ciary({"--skip", "40"}));
}

// The skip is 2^64 - 1, so it cannot be done value by value, and the pictures that follow carry
// the count past its wrap to 0.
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
    // The dash must not be taken for a file name, which would leave a file called "-" in the
    // working folder.
    EXPECT_FALSE(fs::exists("-"));
}

TEST_F(RenderTest, DevicesAndPipesStayWhatTheyWere) {
    const Vysledok na_null = render({"-o", "/dev/null"});
    EXPECT_EQ(na_null.kod, 0) << na_null.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path rura = dir / "rura", png = dir / "obraz.png";
    ASSERT_EQ(::mkfifo(rura.c_str(), 0600), 0);
    std::string prijate;
    // Opening a pipe blocks until the other end is opened too, so the reader needs a thread of its
    // own. No ASSERT may stand between here and the join: it would return from the test and
    // destroy a running thread, which ends the whole process.
    std::thread citatel([&] { prijate = precitaj(rura); });
    // Whatever happens, the reader is let go: a writer that never came would
    // leave it waiting in open() for ever.
    const auto uvolni = [&] {
        // If the reader still waits in open, this opens the other end and closes it again, so the
        // reader sees an empty pipe and finishes. If the reader is already done, a non-blocking
        // open for writing fails at once and nothing happens.
        if (const int fd = ::open(rura.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    };
    const Vysledok do_rury = render({"-o", rura.string(), "--format", "png"});
    uvolni();
    // Only after the join may prijate be read, as the thread writes to it until then.
    citatel.join();
    EXPECT_EQ(do_rury.kod, 0) << do_rury.err;
    EXPECT_TRUE(fs::is_fifo(rura));
    ASSERT_EQ(render({"-o", png.string()}).kod, 0);
    EXPECT_EQ(prijate, precitaj(png));
}

// On Linux each write to /dev/full fails with "No space left on device", so the test needs no disk
// that is really full.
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

// The outputs range from the short version text to an enlarged PNG on standard output, so the
// failure must be noticed whatever the amount written.
INSTANTIATE_TEST_SUITE_P(Render, PlnyVystup,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
                                         std::vector<std::string>{"--lines"},
                                         std::vector<std::string>{"-o", "-", "--scale", "4"}));

// Lines, PNG and recipe of a picture reached by moves and new variations, and
// of the same picture drawn from its printed recipe: all the same.
TEST_F(RenderTest, RecipeReproducesThePictureExactly) {
    const fs::path po_krokoch = dir / "kroky.png", z_receptu = dir / "recept.png";
    // Six pictures are drawn: the first one, then one for each of the two moves and the three
    // --again. The recipe describes the sixth.
    const std::vector<std::string> kroky = {"--skip", "7", "--move", "dlzka=60", "--again", "--move", "sub=-90",
                                            "--again", "--again"};
    std::vector<std::string> a = kroky;
    a.insert(a.end(), {"--lines", "--print-recipe"});
    const Vysledok v = render(a);
    ASSERT_EQ(v.kod, 0) << v.err;
    // The output ends in a newline, so the search starts one character before it and finds the end
    // of the line above. What follows is the last line, the recipe, with its own newline.
    const std::string recept = v.out.substr(v.out.rfind('\n', v.out.size() - 2) + 1);
    // Five pictures of 40 random values each came after the 7 skipped.
    EXPECT_EQ(recept, "orv1.v10.l5.d60.s-90.r" + std::to_string(7 + 5 * 40) + ".f0\n");
    const std::string bez_konca = recept.substr(0, recept.size() - 1);

    const Vysledok znova = render({"--recipe", bez_konca, "--lines", "--print-recipe"});
    ASSERT_EQ(znova.kod, 0) << znova.err;
    // The whole output is compared, so the recipe printed by the second run must also equal the
    // one it was given.
    EXPECT_EQ(znova.out, v.out);

    a = kroky;
    a.insert(a.end(), {"-o", po_krokoch.string()});
    ASSERT_EQ(render(a).kod, 0);
    ASSERT_EQ(render({"--recipe", bez_konca, "-o", z_receptu.string()}).kod, 0);
    EXPECT_EQ(precitaj(po_krokoch), precitaj(z_receptu));
}

// The SVG holds the scene and exactly the lines --lines prints, moved to
// picture coordinates and grouped per generator in drawing order.
TEST_F(RenderTest, SvgLinesAreTheLinesOfThePicture) {
    const fs::path svg = dir / "obraz.svg";
    const std::vector<std::string> kroky = {"--vyska", "6", "--move", "sub=40"};
    std::vector<std::string> a = kroky;
    a.insert(a.end(), {"-o", svg.string()});
    ASSERT_EQ(render(a).kod, 0);
    a = kroky;
    a.push_back("--lines");
    // The same steps run a second time with --lines, so the expected lines come from the program
    // itself and not from a table.
    const std::vector<Ciara> cakane = citaj_ciary(render(a).out);

    const std::string text = precitaj(svg);
    EXPECT_NE(text.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(text.find("shape-rendering=\"crispEdges\""), std::string::npos);
    EXPECT_NE(text.find("stroke=\"#0000ff\"/>"), std::string::npos);  // a later picture: blue frame
    EXPECT_NE(text.find(">Strom 1</text>"), std::string::npos);
    std::vector<Ciara> v_svg;
    std::string skupina;
    // Groups and lines are read in the order of the text, so the final comparison also checks the
    // drawing order. If the first group is not found, i starts at npos, the loop does not run and
    // the empty list fails the comparison.
    for (std::size_t i = text.find("<g id=\"rastlina1\""); i < text.size(); ++i) {
        if (text.compare(i, 7, "<g id=\"") == 0) {
            const std::size_t od = i + 7;
            skupina = text.substr(od, text.find('"', od) - od);
        } else if (text.compare(i, 6, "<line ") == 0) {
            int x1, y1, x2, y2;
            ASSERT_EQ(std::sscanf(text.c_str() + i, "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"", &x1, &y1, &x2, &y2), 4);
            // Undoes the shift to picture coordinates, where x = 0 is column 128 and y = 0 is row
            // 230 with y growing downwards. Row 223 thus becomes y = 7.
            v_svg.push_back({skupina, x1 - 128, 230 - y1, x2 - 128, 230 - y2});
        } else if (text.compare(i, 12, "<g id=\"popis") == 0) {
            break;
        }
    }
    EXPECT_EQ(v_svg, cakane);
}

// A sweep's frames are the pictures the same slider moves give, one by one.
TEST_F(RenderTest, SweepFramesEqualTheMoveReplays) {
    const fs::path gif = dir / "film.gif", sheet = dir / "sheet.png", jeden = dir / "jeden.png";
    ASSERT_EQ(render({"--sweep", "sub=-140..180", "--delay", "50", "-o", gif.string()}).kod, 0);
    QImageReader citac(QString::fromStdString(gif.string()));
    // From -140 to 180 in steps of 1 there are 180 + 140 + 1 = 321 frames.
    ASSERT_EQ(citac.imageCount(), 321);
    EXPECT_EQ(citac.loopCount(), -1);  // forever
    std::vector<std::string> pohyby;
    for (int k = 0; k <= 320; ++k) {
        // The moves pile up, because each of them draws a picture and takes random values. Frame
        // 139 needs all 140 moves up to sub=-1; a single move there would give other random tips.
        pohyby.insert(pohyby.end(), {"--move", "sub=" + std::to_string(-140 + k)});
        // Each read advances the GIF by one frame, so it must come before the continue, even for
        // frames that are not compared.
        const QImage snimok = citac.read();
        if (k != 0 && k != 139 && k != 140 && k != 320) continue;  // either end and either side of the start
        EXPECT_EQ(citac.nextImageDelay(), 50) << k;
        std::vector<std::string> a = pohyby;
        a.insert(a.end(), {"-o", jeden.string()});
        ASSERT_EQ(render(a).kod, 0);
        // A frame read from a GIF need not have the pixel format of a loaded PNG, so it is
        // converted before the comparison.
        EXPECT_EQ(snimok.convertToFormat(QImage::Format_RGB32), QImage(QString::fromStdString(jeden.string())))
            << "frame " << k;
    }

    // A contact sheet of three frames in two columns: each frame in its cell.
    ASSERT_EQ(render({"--sweep", "vyska=9..1/4", "--columns", "2", "-o", sheet.string()}).kod, 0);
    const QImage list(QString::fromStdString(sheet.string()));
    // A cell takes 256 + 8 columns and 256 + 13 + 16 rows after a margin of 8, so the sheet is 536
    // x 578 and the third frame starts at (8, 293).
    ASSERT_EQ(list.size(), QSize(8 + 2 * 264, 8 + 2 * (256 + 13 + 16)));
    const int bunky[][2] = {{8, 8}, {8 + 264, 8}, {8, 8 + 256 + 13 + 16}};
    const char* hodnoty[] = {"vyska=9", "vyska=5", "vyska=1"};
    // The contact sheet came from a new run, so its replay must start without the moves of the
    // GIF.
    pohyby.clear();
    for (int k = 0; k < 3; ++k) {
        pohyby.insert(pohyby.end(), {"--move", hodnoty[k]});
        std::vector<std::string> a = pohyby;
        a.insert(a.end(), {"-o", jeden.string()});
        ASSERT_EQ(render(a).kod, 0);
        EXPECT_EQ(list.copy(bunky[k][0], bunky[k][1], 256, 256).convertToFormat(QImage::Format_RGB32),
                  QImage(QString::fromStdString(jeden.string())).convertToFormat(QImage::Format_RGB32))
            << hodnoty[k];
    }
}
