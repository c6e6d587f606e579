// Draws the plant picture without a display: the first picture as the window
// draws it at start, then each slider move replayed as the window's handler
// does it.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "kresba.h"
#include "parametre.h"
#include "pismo_obrazu.h"
#include "png_encoder.h"
#include "quote.h"
#include "render_options.h"
#include "safe_file.h"

namespace {

struct Line {
    std::string_view generator;
    std::int32_t x1, y1, x2, y2;
};

void say(const std::string& message) { std::fprintf(stderr, "orvenit-render: %s\n", message.c_str()); }

// Standard output is checked as carefully as a file: a full disk or a closed
// descriptor is a failure, never a silent success.
int finish_stdout() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        say(std::string("cannot write to standard output: ") + std::strerror(errno ? errno : EIO));
        return 1;
    }
    return 0;
}

int write_picture(const platforma::Bitmap& bitmap, int scale, const std::string& path) {
    const std::vector<unsigned char> png = platforma::encode_png(bitmap, scale);
    if (path == "-") {
        if (platforma::WriteError e = platforma::write_all(STDOUT_FILENO, png); !e.empty()) {
            say("cannot write to standard output: " + e);
            return 1;
        }
        return 0;
    }
    if (platforma::WriteError e = platforma::write_file_safely(path, png); !e.empty()) {
        say("cannot write " + platforma::quoted(path) + ": " + e);
        return 1;
    }
    return 0;
}

int render(const RenderOptions& o) {
    programovy_zdroj().preskoc(o.skip);
    Kresba kresba(pismo_obrazu(), programovy_zdroj(), platforma::clBlack);

    std::vector<Line> lines;
    if (o.lines) {
        kresba.pri_ciare = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) { lines.push_back({g, x1, y1, x2, y2}); };
    }
    const auto kresli = [&] {
        lines.clear();
        kresba.kresli();
    };

    for (std::size_t p = 0; p < parametre.size(); ++p) kresba.pole(p) = o.start[p];
    kresli();
    for (const RenderOptions::Move& m : o.moves) {
        std::int32_t& field = kresba.pole(m.parameter);
        // A slider moved to where it already is raises no change.
        if (field == m.value) continue;
        field = m.value;
        kresli();
    }

    if (o.output)
        if (const int status = write_picture(kresba.bitmapa(), o.scale, *o.output); status != 0) return status;
    for (const Line& l : lines)
        std::printf("%.*s %d %d %d %d\n", int(l.generator.size()), l.generator.data(), l.x1, l.y1, l.x2, l.y2);
    return finish_stdout();
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parse_render_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        say(parsed.error);
        return 2;
    }
    const RenderOptions& o = *parsed.options;
    if (o.help) {
        std::fputs(render_usage, stdout);
        return finish_stdout();
    }
    if (o.version) {
        std::printf("orvenit-render %s\n", ORVENIT_VERSION);
        return finish_stdout();
    }
    try {
        return render(o);
    } catch (const std::exception& e) {
        say(e.what());
        return 1;
    }
}
