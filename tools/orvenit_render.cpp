// Draws the plant picture without a display: the first picture as the window
// draws it at start, then each slider move replayed as the window's handler
// does it.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "kresba.h"
#include "parametre.h"
#include "pismo_obrazu.h"
#include "png_file.h"
#include "render_options.h"

namespace {

struct Line {
    std::string_view generator;
    std::int32_t x1, y1, x2, y2;
};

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

    for (std::size_t p = 0; p < parametre.size(); ++p) kresba.*parametre[p].pole = o.start[p];
    kresli();
    for (const RenderOptions::Move& m : o.moves) {
        std::int32_t& field = kresba.*parametre[m.parameter].pole;
        // A slider moved to where it already is raises no change.
        if (field == m.value) continue;
        field = m.value;
        kresli();
    }

    if (o.output) {
        std::string error;
        if (!write_png(kresba.bitmapa(), o.scale, *o.output, error)) {
            std::fprintf(stderr, "orvenit-render: cannot write %s: %s\n", o.output->c_str(), error.c_str());
            return 1;
        }
    }
    for (const Line& l : lines)
        std::printf("%.*s %d %d %d %d\n", int(l.generator.size()), l.generator.data(), l.x1, l.y1, l.x2, l.y2);
    if (std::fflush(stdout) != 0) {
        std::perror("orvenit-render: cannot write the lines");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = parse_render_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "orvenit-render: %s\n", parsed.error.c_str());
        return 2;
    }
    const RenderOptions& o = *parsed.options;
    if (o.help) {
        std::fputs(render_usage, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("orvenit-render %s\n", ORVENIT_VERSION);
        return 0;
    }
    try {
        return render(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvenit-render: %s\n", e.what());
        return 1;
    }
}
