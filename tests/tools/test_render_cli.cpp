// orvenit-render as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/file_contents.h"
#include "tests/image_file.h"
#include "tests/scratch_folder.h"
#include "picture/picture.h"
#include "picture/picture_font.h"
#include "system/quote.h"
#include "tests/process.h"
#include "tests/line_log.h"

using namespace orvenit;

namespace fs = std::filesystem;

namespace {

ProcessResult render(const std::vector<std::string>& args, const std::string& stdout_path = "",
                     const std::function<void()>& in_child = {}) {
    return run(ORVENIT_RENDER, args, stdout_path, in_child);
}

// The renderer with at most this much address space, as `ulimit -v` gives.
ProcessResult render_within(rlim_t bytes, const std::vector<std::string>& args) {
    return render(args, "", [bytes] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
    });
}

constexpr rlim_t mib = 1024 * 1024;

// The width and height a PNG or GIF file states in its header, without
// reading the picture (which would take more memory than the test is about).
std::pair<std::uint32_t, std::uint32_t> image_size(const fs::path& path) {
    const std::string head = read_back(path).substr(0, 24);
    const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(head[i])); };
    if (head.rfind("\x89PNG", 0) == 0 && head.size() == 24)
        return {byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19),
                byte(20) << 24 | byte(21) << 16 | byte(22) << 8 | byte(23)};
    if (head.rfind("GIF89a", 0) == 0 && head.size() >= 10) return {byte(6) | byte(7) << 8, byte(8) | byte(9) << 8};
    return {0, 0};
}

using RenderTest = ScratchFolder;

}  // namespace

struct BadInput {
    std::vector<std::string> args;
    std::string name;  // what the message must name
};

void PrintTo(const BadInput& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << ' ';
}

class BadOptions : public RenderTest, public testing::WithParamInterface<BadInput> {};

TEST_P(BadOptions, BadInputNamesTheOptionExitsTwoAndWritesNothing) {
    std::vector<std::string> args = GetParam().args;
    const fs::path png = dir / "out.png";
    // Into the scratch folder unless the case names its own output.
    if (std::find(args.begin(), args.end(), "-o") == args.end()) args.insert(args.begin(), {"-o", png.string()});
    const ProcessResult v = render(args);
    EXPECT_EQ(v.code, 2);
    EXPECT_TRUE(v.out.empty());
    EXPECT_EQ(std::count(v.err.begin(), v.err.end(), '\n'), 1) << v.err;
    EXPECT_EQ(v.err.rfind("orvenit-render: ", 0), 0u) << v.err;
    EXPECT_NE(v.err.find(GetParam().name), std::string::npos) << v.err;
    EXPECT_TRUE(fs::is_empty(dir));
}

INSTANTIATE_TEST_SUITE_P(
    Render, BadOptions,
    testing::Values(
        BadInput{{"--vyska", "0"}, "--vyska expects an integer from 1 to 28"}, BadInput{{"--vyska", "29"}, "--vyska"},
        BadInput{{"--vyska", "ten"}, "--vyska"}, BadInput{{"--vyska", "1e1"}, "--vyska"},
        BadInput{{"--vyska"}, "--vyska"},
        BadInput{{"--linearita", "21"}, "--linearita expects an integer from -20 to 20"},
        BadInput{{"--dlzka=-51"}, "--dlzka expects an integer from -50 to 100"},
        BadInput{{"--sub", "181"}, "--sub expects an integer from -140 to 180"},
        BadInput{{"--sub", "99999999999"}, "--sub"},
        BadInput{{"--move", "vyska=29"}, "--move vyska expects an integer from 1 to 28"},
        BadInput{{"--move", "height=3"}, "--move expects NAME=N"},
        BadInput{{"--move", "vyska"}, "--move expects NAME=N"},
        BadInput{{"--skip", "-1"}, "--skip expects an integer from 0 to 18446744073709551615"},
        BadInput{{"--skip", "18446744073709551616"}, "--skip"},
        BadInput{{"--scale", "17"}, "--scale expects an integer from 1 to 16"}, BadInput{{"--scale", "0"}, "--scale"},
        BadInput{{"--lines=yes"}, "--lines takes no value"}, BadInput{{"--bogus"}, "unknown option '--bogus'"},
        BadInput{{"-o"}, "-o expects a file name"},
        // Echoed values cannot break the one line.
        BadInput{{"--vyska", "5\n"}, "got '5\\n'"}, BadInput{{"--move", "vyska=1\r\n2"}, "got '1\\r\\n2'"},
        BadInput{{"--bo\ngus"}, "unknown option '--bo\\ngus'"},
        // C1 controls, the line separator and bytes that are not UTF-8 too.
        BadInput{{"--vyska", "5\u009b2J"}, "got '5\\u009b2J'"},
        BadInput{{"--bo\u2028gus\xff"}, "unknown option '--bo\\u2028gus\\xff'"},
        // A name shown as "exe.png" that ends in .exe.
        BadInput{{"-o", "\u202egnp.exe"}, "cannot tell the format of '\\u202egnp.exe'"},
        BadInput{{"-o", "-", "--lines"}, "-o - and --lines, --explain or --print-recipe would all write"},
        BadInput{{"-o", "-", "--explain"}, "-o - and --lines, --explain or --print-recipe would all write"},
        BadInput{{"--growth", "bogus", "-o", "g.gif"}, "--growth expects steps, segments or plants, got 'bogus'"},
        BadInput{{"--growth", "-o", "g.svg"}, "--growth writes a contact sheet (png) or an animation (gif), not svg"},
        BadInput{{"--growth", "--growth", "-o", "g.gif"}, "--growth can be given once"},
        BadInput{{"--explain", "--sweep", "sub=0..3"}, "--explain shows how one picture grows; leave out --sweep"},
        BadInput{{"--growth", "--variations", "3", "-o", "g.png"},
                 "--growth shows how one picture grows; leave out --variations"},
        BadInput{{"--growth", "--delay", "50", "-o", "g.png"},
                 "--delay applies to a GIF animation (of a --sweep or --growth) only"},
        BadInput{{"--recipe", "orv1.v10.l5.d2.s0.r0"}, "--recipe: recipe 'orv1.v10.l5.d2.s0.r0': has 6"},
        // A recipe is ASCII: a look-alike is named by its code point, a
        // byte that is not UTF-8 as the byte, as the windows show them.
        BadInput{{"--recipe", "\u043erv1.v10.l5.d2.s0.r0.f1"}, "recipe '<U+043E>rv1.v10.l5.d2.s0.r0.f1'"},
        BadInput{{"--recipe", "orv1.v10.l5.d2.s0.r0.f\xff\xfe"}, "got 'f\\xff\\xfe'"},
        BadInput{{"--skip", "3", "--recipe", "orv1.v10.l5.d2.s0.r0.f1"}, "leave out --skip"},
        BadInput{{"--format", "jpeg"}, "--format expects png, svg or gif, got 'jpeg'"},
        BadInput{{"-o", "picture.jpg"}, "cannot tell the format of 'picture.jpg'"},
        BadInput{{"-o", "film.svg", "--sweep", "sub=1..3"}, "not svg"},
        BadInput{{"--sweep", "sub=1..181"}, "--sweep sub expects an integer from -140 to 180, got '181'"},
        BadInput{{"--sweep", "sub=1..5/0"}, "--sweep sub step expects"},
        BadInput{{"--sweep", "height=1..5"}, "--sweep expects NAME=A..B"},
        BadInput{{"--sweep", "vyska=1..5", "--again"}, "--again must come before --sweep"},
        BadInput{{"--delay", "15"}, "--delay expects milliseconds from 0 to 655350 in steps of 10"},
        BadInput{{"--columns", "3"}, "--columns goes with --sweep"},
        BadInput{{"--variations", "0"}, "--variations expects an integer from 1 to 64, got '0'"},
        BadInput{{"--variations", "65"}, "--variations expects an integer from 1 to 64"},
        BadInput{{"--variations"}, "--variations expects"},
        BadInput{{"--variations", "2", "--variations", "3"}, "--variations can be given once"},
        BadInput{{"--variations", "2", "--again"}, "--again must come before --variations"},
        BadInput{{"--variations", "2", "--move", "sub=3"}, "--move must come before --variations"},
        BadInput{{"--sweep", "sub=1..3", "--variations", "2"}, "--sweep and --variations"},
        BadInput{{"-o", "v.gif", "--variations", "2"}, "--variations writes a contact sheet (png), not gif"},
        BadInput{{"-o", "v.svg", "--variations", "2"}, "not svg"},
        BadInput{{"--variations", "2", "--delay", "50"}, "out.png' (a PNG contact sheet)"},
        // Options that cannot apply to the output are refused, naming both.
        BadInput{{"--columns", "2", "--sweep", "sub=1..3", "--format", "gif"},
                 "--columns applies to a PNG contact sheet only, not to '"},
        BadInput{{"--delay", "50"}, "--delay applies to a GIF animation (of a --sweep or --growth) only, not to '"},
        BadInput{{"--delay", "50", "--format", "gif"}, "out.png' (a GIF picture)"},
        BadInput{{"--delay", "50", "--sweep", "sub=1..3"}, "out.png' (a PNG contact sheet)"},
        BadInput{{"--scale", "2", "--format", "svg"}, "--scale applies to PNG and GIF only, not to '"},
        BadInput{{"-o", "-", "--scale", "1", "--format", "svg"}, "not to standard output (an SVG drawing)"},
        BadInput{{"-o", "a.png", "--output", "b.png"}, "-o is given twice, 'a.png' and 'b.png'"},
        // A file's recipe, and the SVG's size.
        BadInput{{"--from"}, "--from expects a file name"},
        BadInput{{"--from", "a.png", "--recipe", "orv1.v10.l5.d2.s0.r0.f1"}, "leave out --recipe"},
        BadInput{{"--vyska", "3", "--from", "a.png"}, "leave out --vyska"},
        BadInput{{"--check", "a.png"}, "--check checks a file against its own recipe; leave out -o"},
        BadInput{{"--check", "a.png", "--check", "b.png"}, "--check can be given once"},
        BadInput{{"--size", "180"}, "--size expects a width in millimetres from 1mm to 10000mm"},
        BadInput{{"--size", "0.5mm"}, "got '0.5mm'"}, BadInput{{"--size", "1.2345mm"}, "--size"},
        BadInput{{"--size", "180mm"}, "--size applies to SVG only, not to '"}));

TEST_F(RenderTest, NothingToDoIsAnError) {
    const ProcessResult v = render({"--vyska", "3"});
    EXPECT_EQ(v.code, 2);
    EXPECT_NE(v.err.find("-o FILE, --lines"), std::string::npos) << v.err;
}

TEST_F(RenderTest, UnwritableOutputNamesThePathAndLeavesNoFile) {
    const fs::path png = dir / "missing-folder" / "out.png";
    const ProcessResult v = render({"-o", png.string(), "--lines"});
    EXPECT_EQ(v.code, 1);
    EXPECT_NE(v.err.find(png.string()), std::string::npos) << v.err;
    EXPECT_TRUE(v.out.empty());  // no lines for a run that failed
    EXPECT_TRUE(fs::is_empty(dir));

    const ProcessResult at_directory = render({"-o", dir.string()});
    EXPECT_EQ(at_directory.code, 1);
    EXPECT_NE(at_directory.err.find("Is a directory"), std::string::npos) << at_directory.err;
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(RenderTest, HelpAndVersion) {
    const ProcessResult help = render({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--move NAME=N"), std::string::npos);
    const ProcessResult short_help = render({"-h"});
    EXPECT_EQ(short_help.code, 0) << short_help.err;
    EXPECT_EQ(short_help.out, help.out);
    const ProcessResult version = render({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("orvenit-render ", 0), 0u);
}

TEST_F(RenderTest, LinesOfTheFirstPicture) {
    const ProcessResult v = render({"--lines"});
    ASSERT_EQ(v.code, 0) << v.err;
    const std::vector<PlantLine> lines = read_lines(v.out);
    ASSERT_EQ(lines.size(), 150u);
    EXPECT_EQ(v.out.substr(0, v.out.find('\n')), "rastlina1 -99 0 -99 7");
    EXPECT_EQ(lines[119].generator, "rastlina4");
    EXPECT_EQ(lines[120].generator, "strom1");
    EXPECT_EQ(lines.back(), (PlantLine{"strom1", 101, 63, 102, 56}));
}

TEST_F(RenderTest, PngIsTheHeadlessPicturePixelForPixel) {
    const fs::path png = dir / "picture.png", larger = dir / "larger.png";
    ASSERT_EQ(render({"--vyska", "17", "--sub", "-40", "-o", png.string()}).code, 0);
    ASSERT_EQ(render({"--vyska", "17", "--sub", "-40", "--output", larger.string(), "--scale", "3"}).code, 0);

    RandomSource source;
    Picture picture(picture_font(), source, platform::clBlack);
    picture.vyska = 17;
    picture.sub = -40;
    picture.kresli();

    const platform::Bitmap image = read_png(png);
    const platform::Bitmap magnified = read_png(larger);
    ASSERT_EQ(image.width(), 256);
    ASSERT_EQ(image.height(), 256);
    ASSERT_EQ(magnified.width(), 768);
    ASSERT_EQ(magnified.height(), 768);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const platform::Color c = picture.bitmap().pixel(x, y);
            ASSERT_EQ(image.pixel(x, y), c) << x << "," << y;
            for (int k = 0; k < 9; ++k) ASSERT_EQ(magnified.pixel(3 * x + k % 3, 3 * y + k / 3), c);
        }
}

TEST_F(RenderTest, MovesReplayRedrawsAndAMoveToTheSamePlaceDrawsNothing) {
    const auto lines = [](const std::vector<std::string>& args) {
        std::vector<std::string> a = args;
        a.push_back("--lines");
        const ProcessResult v = render(a);
        EXPECT_EQ(v.code, 0) << v.err;
        return v.out;
    };
    const std::string first = lines({});
    EXPECT_EQ(lines({"--move", "dlzka=2", "--move", "vyska=10"}), first);
    // Two real moves are two more pictures of 40 and 44 random values.
    EXPECT_EQ(lines({"--move", "vyska=11", "--move", "vyska=10"}), lines({"--skip", "84"}));
    EXPECT_NE(lines({"--move", "vyska=11", "--move", "vyska=10"}), first);
    // A move with D = 0 draws nothing from the sequence.
    EXPECT_EQ(lines({"--move", "dlzka=0", "--move", "dlzka=2"}), lines({"--skip", "40"}));
}

TEST_F(RenderTest, SkipTakesTheWholeRangeAtOnce) {
    const ProcessResult v = render({"--skip", "18446744073709551615", "--move", "linearita=-3", "--lines"});
    EXPECT_EQ(v.code, 0) << v.err;
    EXPECT_EQ(read_lines(v.out).size(), 150u);
}

TEST_F(RenderTest, DashWritesTheSamePngToStandardOutput) {
    const fs::path png = dir / "picture.png";
    ASSERT_EQ(render({"--vyska", "20", "--scale", "2", "-o", png.string()}).code, 0);
    const ProcessResult v = render({"--vyska", "20", "--scale", "2", "-o", "-"});
    EXPECT_EQ(v.code, 0) << v.err;
    EXPECT_EQ(v.out, read_back(png));
    EXPECT_FALSE(fs::exists("-"));
}

TEST_F(RenderTest, DevicesAndPipesStayWhatTheyWere) {
    const ProcessResult to_null = render({"-o", "/dev/null"});
    EXPECT_EQ(to_null.code, 0) << to_null.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path pipe = dir / "pipe", png = dir / "picture.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread numerator([&] { received = read_back(pipe); });
    // Whatever happens, the reader is let go: a writer that never came would
    // leave it waiting in open() for ever.
    const auto release = [&] {
        if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    };
    const ProcessResult to_pipe = render({"-o", pipe.string(), "--format", "png"});
    release();
    numerator.join();
    EXPECT_EQ(to_pipe.code, 0) << to_pipe.err;
    EXPECT_TRUE(fs::is_fifo(pipe));
    ASSERT_EQ(render({"-o", png.string()}).code, 0);
    EXPECT_EQ(received, read_back(png));
}

TEST_F(RenderTest, FullDeviceIsAFailureWithTheSystemsReason) {
    const ProcessResult v = render({"-o", "/dev/full"});
    EXPECT_EQ(v.code, 1);
    EXPECT_EQ(v.err, "orvenit-render: cannot write '/dev/full': No space left on device\n");
}

// Standard output that cannot take what is written is a failure too.
class FullOutput : public RenderTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(FullOutput, ExitsOneWithOneLine) {
    const ProcessResult v = render(GetParam(), "/dev/full");
    EXPECT_EQ(v.code, 1);
    EXPECT_EQ(v.err, "orvenit-render: cannot write to standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Render, FullOutput,
                         testing::Values(std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
                                         std::vector<std::string>{"--lines"},
                                         std::vector<std::string>{"-o", "-", "--scale", "4"}));

// Standard output is a pipe whose reader has gone (`| head -c 10`), in a
// process that has SIGPIPE's usual action, as a shell starts it.
void standard_output_to_a_closed_pipe() {
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(126);
    ::close(ends[0]);
    ::dup2(ends[1], 1);
    ::close(ends[1]);
    std::signal(SIGPIPE, SIG_DFL);
}

// A closed pipe is a failed write like any other: exit 1 and one line, not a
// silent end by SIGPIPE.
class ClosedPipe : public RenderTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ClosedPipe, ExitsOneWithOneLine) {
    const ProcessResult v = render(GetParam(), "", standard_output_to_a_closed_pipe);
    EXPECT_EQ(v.code, 1);
    EXPECT_EQ(v.err, "orvenit-render: cannot write to standard output: Broken pipe\n");
}

INSTANTIATE_TEST_SUITE_P(Render, ClosedPipe,
                         testing::Values(std::vector<std::string>{"-o", "-", "--sweep", "vyska=1..28", "--format",
                                                                  "gif"},
                                         std::vector<std::string>{"--lines"}, std::vector<std::string>{"--version"}));

// A picture's bytes onto a terminal would only garble it: refused in one line,
// as compressors refuse, unless --format says that is what is wanted.
TEST_F(RenderTest, APictureIsWrittenOntoATerminalOnlyWhenAskedFor) {
    const auto on_a_terminal = [&](const std::vector<std::string>& args) {
        int terminal = -1, their_end = -1;
        if (::openpty(&terminal, &their_end, nullptr, nullptr, nullptr) != 0) return std::pair(ProcessResult{}, -1);
        const ProcessResult v = render(args, "", [their_end] { ::dup2(their_end, 1); });
        ::close(their_end);
        std::size_t shown = 0;
        char buffer[4096];
        for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) shown += std::size_t(n);
        ::close(terminal);
        return std::pair(v, int(shown));
    };
    const auto [refused, nothing] = on_a_terminal({"-o", "-"});
    if (nothing < 0) GTEST_SKIP() << "no pseudo-terminal";
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err,
              "orvenit-render: will not write a picture onto a terminal: redirect -o - to a file or a pipe, or give "
              "--format\n");
    EXPECT_EQ(nothing, 0);
    const auto [asked, shown] = on_a_terminal({"-o", "-", "--format", "png"});
    EXPECT_EQ(asked.code, 0) << asked.err;
    EXPECT_GT(shown, 100);
}

// On a terminal the progress line is cleared before the message, so that the
// message stands on a line of its own.
TEST_F(RenderTest, AClosedPipeClearsTheProgressLineBeforeItsMessage) {
    int terminal = -1, their_end = -1;
    if (::openpty(&terminal, &their_end, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal";
    ::setenv("ORVENIT_PROGRESS_DELAY", "0", 1);
    // 28 frames of about 3 kB: the pipe is found closed after the first
    // frames are counted, once the output's 64 KiB buffer is written.
    const ProcessResult v = render({"-o", "-", "--sweep", "vyska=1..28", "--format", "gif"}, "", [their_end] {
        standard_output_to_a_closed_pipe();
        ::dup2(their_end, 2);
    });
    ::unsetenv("ORVENIT_PROGRESS_DELAY");
    ::close(their_end);
    std::string shown;
    char buffer[4096];
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, std::size_t(n));
    ::close(terminal);

    EXPECT_EQ(v.code, 1);
    EXPECT_NE(shown.find(" of 28 frames"), std::string::npos) << shown;
    const std::string message =
        "orvenit-render: cannot write to standard output: Broken pipe\r\n";  // \n as a terminal shows it
    ASSERT_GT(shown.size(), message.size() + 2) << shown;
    ASSERT_EQ(shown.substr(shown.size() - message.size()), message) << shown;
    // Before it: the line blanked, the cursor back at its start.
    const std::string before = shown.substr(0, shown.size() - message.size());
    ASSERT_EQ(before.back(), '\r') << shown;
    const std::size_t blanks = before.rfind('\r', before.size() - 2);
    ASSERT_NE(blanks, std::string::npos) << shown;
    EXPECT_EQ(before.find_first_not_of(' ', blanks + 1), before.size() - 1) << shown;
}

// A link stays a link: the file it leads to is written, and made where it is
// missing; where it cannot be, one line says why.
TEST_F(RenderTest, LinksAreFollowedToTheFileTheyLeadTo) {
    fs::create_directory(dir / "elsewhere");
    fs::create_symlink("elsewhere/new.png", dir / "dangling.png");
    fs::create_symlink("nowhere/new.png", dir / "into-nothing.png");
    fs::create_symlink("loop2.png", dir / "loop1.png");
    fs::create_symlink("loop1.png", dir / "loop2.png");

    const ProcessResult dangling = render({"-o", (dir / "dangling.png").string()});
    EXPECT_EQ(dangling.code, 0) << dangling.err;
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.png"));
    EXPECT_EQ(read_png(dir / "elsewhere" / "new.png").width(), 256);

    const struct {
        const char* link;
        std::string reason;
    } refused[] = {
        {"into-nothing.png",
         "the folder " + platform::quoted((dir / "nowhere").string()) + ": No such file or directory"},
        {"loop1.png", "Too many levels of symbolic links"},
    };
    for (const auto& r : refused) {
        const fs::path link = dir / r.link;
        const ProcessResult v = render({"-o", link.string()});
        EXPECT_EQ(v.code, 1);
        EXPECT_EQ(std::count(v.err.begin(), v.err.end(), '\n'), 1) << v.err;
        EXPECT_EQ(v.err.rfind("orvenit-render: cannot write " + platform::quoted(link.string()) + ": ", 0), 0u)
            << v.err;
        EXPECT_NE(v.err.find(r.reason), std::string::npos) << v.err;
        EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

// Another user's file in a sticky folder (/tmp) cannot be replaced, though
// all may write it: refused at once, before any drawing, naming the rule.
TEST_F(RenderTest, AnotherUsersFileInAStickyFolderIsRefusedBeforeDrawing) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    constexpr uid_t nobody = 65534;
    const fs::path sticky = dir / "tmp", target = sticky / "sheet.png";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    {
        std::ofstream(target) << "old";
    }
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    const ProcessResult v = render({"--sweep", "sub=-140..180", "-o", target.string()}, "", [] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(126);
    });
    if (v.code == 127 && v.err.empty()) GTEST_SKIP() << "the user nobody cannot run " << ORVENIT_RENDER;
    EXPECT_EQ(v.code, 1);
    EXPECT_EQ(v.err, "orvenit-render: cannot write " + platform::quoted(target.string()) + ": in the sticky folder " +
                         platform::quoted(sticky.string()) +
                         " only the file's owner may replace it: Operation not permitted\n");
    EXPECT_EQ(read_back(target), "old");
}

// Lines, PNG and recipe of a picture reached by moves and new variations, and
// of the same picture drawn from its printed recipe: all the same.
TEST_F(RenderTest, RecipeReproducesThePictureExactly) {
    const fs::path step_by_step = dir / "step_by_step.png", from_recipe = dir / "from_recipe.png";
    const std::vector<std::string> steps = {"--skip", "7",       "--move",  "dlzka=60", "--again",
                                            "--move", "sub=-90", "--again", "--again"};
    std::vector<std::string> a = steps;
    a.insert(a.end(), {"--lines", "--print-recipe"});
    const ProcessResult v = render(a);
    ASSERT_EQ(v.code, 0) << v.err;
    const std::string recipe = v.out.substr(v.out.rfind('\n', v.out.size() - 2) + 1);
    // Five pictures of 40 random values each came after the 7 skipped.
    EXPECT_EQ(recipe, "orv1.v10.l5.d60.s-90.r" + std::to_string(7 + 5 * 40) + ".f0\n");
    const std::string endless = recipe.substr(0, recipe.size() - 1);

    const ProcessResult again = render({"--recipe", endless, "--lines", "--print-recipe"});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, v.out);

    a = steps;
    a.insert(a.end(), {"-o", step_by_step.string()});
    ASSERT_EQ(render(a).code, 0);
    ASSERT_EQ(render({"--recipe", endless, "-o", from_recipe.string()}).code, 0);
    EXPECT_EQ(read_back(step_by_step), read_back(from_recipe));
}

// The SVG holds the scene and exactly the lines --lines prints, moved to
// picture coordinates and grouped per generator in drawing order: each
// segment's stem piece (one polyline for the whole stem), then its branches.
TEST_F(RenderTest, SvgLinesAreTheLinesOfThePicture) {
    const fs::path svg = dir / "picture.svg";
    const std::vector<std::string> steps = {"--vyska", "6", "--move", "sub=40"};
    std::vector<std::string> a = steps;
    a.insert(a.end(), {"-o", svg.string()});
    ASSERT_EQ(render(a).code, 0);
    a = steps;
    a.push_back("--lines");
    const std::vector<PlantLine> expected_values = read_lines(render(a).out);

    const std::string text = read_back(svg);
    EXPECT_NE(text.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(text.find("shape-rendering=\"crispEdges\""), std::string::npos);
    EXPECT_NE(text.find("stroke=\"#0000ff\">\n<polyline"), std::string::npos);  // a later picture: blue frame
    EXPECT_NE(text.find(">Strom 1</text>"), std::string::npos);
    std::vector<PlantLine> in_svg, stem, branches;
    std::string group;
    const auto segments_in_drawing_order = [&] {
        ASSERT_EQ(branches.size(), 2 * stem.size()) << group;
        for (std::size_t s = 0; s < stem.size(); ++s)
            in_svg.insert(in_svg.end(), {stem[s], branches[2 * s], branches[2 * s + 1]});
        stem.clear();
        branches.clear();
    };
    const auto picture_line = [&](int x1, int y1, int x2, int y2) {
        return PlantLine{group, x1 - 128, 230 - y1, x2 - 128, 230 - y2};
    };
    for (std::size_t i = text.find("<g id=\"rastlina1\""); i < text.size(); ++i) {
        if (text.compare(i, 15, "<g id=\"captions") == 0) {
            break;
        } else if (text.compare(i, 7, "<g id=\"") == 0) {
            const std::size_t from = i + 7;
            group = text.substr(from, text.find('"', from) - from);
        } else if (text.compare(i, 4, "</g>") == 0) {
            segments_in_drawing_order();
        } else if (text.compare(i, 18, "<polyline points=\"") == 0) {
            ASSERT_TRUE(stem.empty()) << "one polyline a plant";
            std::istringstream points(text.substr(i + 18, text.find('"', i + 18) - i - 18));
            int x, y, last_x, last_y;
            char comma;
            ASSERT_TRUE(points >> last_x >> comma >> last_y);
            while (points >> x >> comma >> y) {
                stem.push_back(picture_line(last_x, last_y, x, y));
                last_x = x;
                last_y = y;
            }
        } else if (text.compare(i, 6, "<line ") == 0) {
            int x1, y1, x2, y2;
            ASSERT_EQ(
                std::sscanf(text.c_str() + i, "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"", &x1, &y1, &x2, &y2), 4);
            branches.push_back(picture_line(x1, y1, x2, y2));
        }
    }
    EXPECT_EQ(in_svg, expected_values);
}

// A sweep's frames are the pictures the same slider moves give, one by one.
TEST_F(RenderTest, SweepFramesEqualTheMoveReplays) {
    const fs::path gif = dir / "film.gif", sheet = dir / "sheet.png", single = dir / "single.png";
    ASSERT_EQ(render({"--sweep", "sub=-140..180", "--delay", "50", "-o", gif.string()}).code, 0);
    const GifFile film = read_gif(gif);
    ASSERT_EQ(film.frames.size(), 321u);
    EXPECT_TRUE(film.loops_forever);
    std::vector<std::string> moves;
    for (int k = 0; k <= 320; ++k) {
        moves.insert(moves.end(), {"--move", "sub=" + std::to_string(-140 + k)});
        if (k != 0 && k != 139 && k != 140 && k != 320) continue;  // either end and either side of the start
        EXPECT_EQ(film.delays_cs[std::size_t(k)], 5) << k;         // 50 ms
        std::vector<std::string> a = moves;
        a.insert(a.end(), {"-o", single.string()});
        ASSERT_EQ(render(a).code, 0);
        EXPECT_EQ(film.frames[std::size_t(k)], read_png(single)) << "frame " << k;
    }

    // A contact sheet of three frames in two columns: each frame in its cell.
    ASSERT_EQ(render({"--sweep", "vyska=9..1/4", "--columns", "2", "-o", sheet.string()}).code, 0);
    const platform::Bitmap contact_sheet = read_png(sheet);
    ASSERT_EQ(contact_sheet.width(), 8 + 2 * 264);
    ASSERT_EQ(contact_sheet.height(), 8 + 2 * (256 + 13 + 16));
    const int cells[][2] = {{8, 8}, {8 + 264, 8}, {8, 8 + 256 + 13 + 16}};
    const char* values[] = {"vyska=9", "vyska=5", "vyska=1"};
    moves.clear();
    for (int k = 0; k < 3; ++k) {
        moves.insert(moves.end(), {"--move", values[k]});
        std::vector<std::string> a = moves;
        a.insert(a.end(), {"-o", single.string()});
        ASSERT_EQ(render(a).code, 0);
        EXPECT_EQ(crop(contact_sheet, cells[k][0], cells[k][1], 256, 256), read_png(single)) << values[k];
    }
    // Both two bits a pixel on the picture's four colours.
    const std::vector<platform::Color> four = {platform::clBlack, platform::clBlue, platform::clSilver,
                                               platform::clWhite};
    for (const fs::path& png : {sheet, single}) {
        const PngLayout layout = png_layout(png);
        EXPECT_EQ(layout.color_type, 3) << png;
        EXPECT_EQ(layout.bit_depth, 2) << png;
        EXPECT_EQ(layout.palette, four) << png;
    }
}

// Neither a contact sheet nor an animation is ever whole in memory: the
// longest sweep succeeds within 64 MiB of address space, where a sheet held
// whole would take 98 MB and the frames held for an animation 84 MB.
TEST_F(RenderTest, TheLongestSweepFitsInASmallMemoryLimit) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit allows";
#endif
    const fs::path sheet = dir / "sheet.png", film = dir / "film.gif";
    const ProcessResult png = render_within(64 * mib, {"--sweep", "sub=-140..180", "-o", sheet.string()});
    EXPECT_EQ(png.code, 0) << png.err;
    EXPECT_EQ(png.err, "");
    EXPECT_EQ(image_size(sheet), (std::pair<std::uint32_t, std::uint32_t>(4760, 5138)));
    const ProcessResult gif = render_within(64 * mib,
                                            {"--sweep", "sub=-140..180", "--scale", "2", "-o", film.string()});
    EXPECT_EQ(gif.code, 0) << gif.err;
    EXPECT_EQ(gif.err, "");
    EXPECT_EQ(image_size(film), (std::pair<std::uint32_t, std::uint32_t>(512, 512)));
}

// Memory that runs out is one line naming what could not be made, and no
// file.
TEST_F(RenderTest, MemoryThatRunsOutIsOneLineNamingWhatCouldNotBeMade) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than any limit allows";
#endif
    const fs::path sheet = dir / "wide.png";
    // A row of 64 cells alone takes 19 MB.
    const ProcessResult v = render_within(
        16 * mib, {"--sweep", "sub=-140..180", "--columns", "64", "--scale", "16", "-o", sheet.string()});
    EXPECT_EQ(v.code, 1);
    EXPECT_EQ(std::count(v.err.begin(), v.err.end(), '\n'), 1) << v.err;
    EXPECT_EQ(v.err.rfind("orvenit-render: not enough memory for a 270464x27488 contact sheet (about ", 0), 0u)
        << v.err;
    EXPECT_TRUE(fs::is_empty(dir));
}

// On a terminal a long job shows one self-updating line, cleared at the end;
// --quiet shows none. (Both at once: each takes a second or more.)
TEST_F(RenderTest, ALongJobShowsItsProgressOnATerminal) {
    struct Run {
        bool quiet;
        ProcessResult result;
        std::string shown;  // what the terminal got
    } runs[] = {{false, {}, {}}, {true, {}, {}}};
    const auto on_a_terminal = [&](Run& r) {
        int terminal = -1, their_end = -1;
        if (::openpty(&terminal, &their_end, nullptr, nullptr, nullptr) != 0) return;
        std::vector<std::string> args = {
            "--sweep", "sub=-140..180", "--scale", "3", "-o", (dir / (r.quiet ? "quiet.gif" : "film.gif")).string()};
        if (r.quiet) args.push_back("--quiet");
        r.result = render(args, "", [their_end] { ::dup2(their_end, 2); });
        ::close(their_end);
        char buffer[4096];
        for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) r.shown.append(buffer, std::size_t(n));
        ::close(terminal);
    };
    // However fast this machine draws the sweep, the line appears at once.
    ::setenv("ORVENIT_PROGRESS_DELAY", "0", 1);
    std::thread quiet([&] { on_a_terminal(runs[1]); });
    on_a_terminal(runs[0]);
    quiet.join();
    ::unsetenv("ORVENIT_PROGRESS_DELAY");

    EXPECT_EQ(runs[1].result.code, 0);
    EXPECT_EQ(runs[1].shown, "");
    const std::string& shown = runs[0].shown;
    EXPECT_EQ(runs[0].result.code, 0);
    EXPECT_NE(shown.find("\rorvenit-render: "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" of 321 frames, about "), std::string::npos) << shown;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
    // Cleared: the last thing written is blanks over the line.
    ASSERT_GE(shown.size(), 2u);
    const std::size_t blanks = shown.rfind('\r', shown.size() - 2);
    ASSERT_NE(blanks, std::string::npos);
    EXPECT_EQ(shown.back(), '\r');
    EXPECT_EQ(shown.find_first_not_of(' ', blanks + 1), shown.size() - 1) << shown;
}
