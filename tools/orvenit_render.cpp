// Draws the plant picture without a display: the first picture as the window
// draws it at start (or as a recipe describes it), then each slider move and
// new variation replayed as the window's handlers do them.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "contact_sheet.h"
#include "gif_encoder.h"
#include "kresba.h"
#include "parametre.h"
#include "pismo_obrazu.h"
#include "png_encoder.h"
#include "quote.h"
#include "recept.h"
#include "render_options.h"
#include "safe_file.h"
#include "svg_obrazu.h"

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

int write_output(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (path == "-") {
        if (platforma::WriteError e = platforma::write_all(STDOUT_FILENO, bytes); !e.empty()) {
            say("cannot write to standard output: " + e);
            return 1;
        }
        return 0;
    }
    if (platforma::WriteError e = platforma::write_file_safely(path, bytes); !e.empty()) {
        say("cannot write " + platforma::quoted(path) + ": " + e);
        return 1;
    }
    return 0;
}

// The frames of a sweep: the slider moved to each value in turn.
struct Frames {
    std::vector<platforma::Bitmap> pictures;
    std::vector<std::string> captions;
};

Frames sweep(Kresba& kresba, const RenderOptions::Sweep& s) {
    Frames frames;
    const std::int32_t direction = s.to >= s.from ? 1 : -1;
    std::int32_t& field = kresba.pole(s.parameter);
    for (std::int64_t v = s.from; direction * (s.to - v) >= 0; v += direction * s.step) {
        // A slider moved to where it already is raises no change.
        if (field != v) {
            field = std::int32_t(v);
            kresba.kresli();
        }
        frames.pictures.push_back(kresba.bitmapa());
        frames.captions.push_back(std::string(parametre[s.parameter].meno) + " = " + std::to_string(v));
    }
    return frames;
}

std::vector<unsigned char> encode(const RenderOptions& o, const Kresba& kresba, const Frames& frames) {
    switch (o.format) {
    case OutputFormat::svg:
        return [&] {
            const std::string svg = svg_receptu(kresba.recept());
            return std::vector<unsigned char>(svg.begin(), svg.end());
        }();
    case OutputFormat::gif: {
        std::vector<const platforma::Bitmap*> pictures;
        for (const platforma::Bitmap& b : frames.pictures) pictures.push_back(&b);
        if (pictures.empty()) pictures.push_back(&kresba.bitmapa());
        return platforma::encode_gif(pictures, o.scale, o.delay_cs);
    }
    case OutputFormat::png:
        break;
    }
    if (frames.pictures.empty()) return platforma::encode_png(kresba.bitmapa(), o.scale);
    const int count = int(frames.pictures.size());
    const int columns = o.columns ? o.columns : std::max(1, int(std::ceil(std::sqrt(double(count)))));
    return platforma::encode_png(contact_sheet(frames.pictures, frames.captions, columns), o.scale);
}

int render(const RenderOptions& o) {
    Kresba kresba(pismo_obrazu(), programovy_zdroj(), platforma::clBlack);
    // The lines of the picture being drawn, and of the last complete one.
    std::vector<Line> drawing, lines;
    if (o.lines) {
        kresba.pri_ciare = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) { drawing.push_back({g, x1, y1, x2, y2}); };
        kresba.po_obraze = [&] { lines = std::exchange(drawing, {}); };
    }

    if (o.recipe) {
        kresba.nakresli(*o.recipe);
    } else {
        programovy_zdroj().preskoc(o.skip);
        for (std::size_t p = 0; p < parametre.size(); ++p) kresba.pole(p) = o.start[p];
        kresba.kresli();
    }
    for (const RenderOptions::Step& s : o.steps) {
        if (s.kind == RenderOptions::Step::move) {
            std::int32_t& field = kresba.pole(s.parameter);
            // A slider moved to where it already is raises no change.
            if (field == s.value) continue;
            field = s.value;
        }
        kresba.kresli();
    }
    const Frames frames = o.sweep ? sweep(kresba, *o.sweep) : Frames{};

    if (o.output)
        if (const int status = write_output(*o.output, encode(o, kresba, frames)); status != 0) return status;
    for (const Line& l : lines)
        std::printf("%.*s %d %d %d %d\n", int(l.generator.size()), l.generator.data(), l.x1, l.y1, l.x2, l.y2);
    if (o.print_recipe) std::printf("%s\n", zapis_recept(kresba.recept()).c_str());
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
