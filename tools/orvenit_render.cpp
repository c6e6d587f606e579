// Draws the plant picture without a display: the first picture as the window
// draws it at start (or as a recipe describes it), then each slider move and
// new variation replayed as the window's handlers do them.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "tools/contact_sheet.h"
#include "platform/console.h"
#include "platform/gif_encoder.h"
#include "picture/picture.h"
#include "picture/parameters.h"
#include "picture/picture_font.h"
#include "platform/png_encoder.h"
#include "platform/quote.h"
#include "picture/recipe.h"
#include "tools/render_options.h"
#include "platform/safe_file.h"
#include "platform/standard_output.h"
#include "picture/svg.h"

using namespace orvenit;

namespace {

// Standard output's descriptor on every system.
constexpr int standard_output = 1;

struct Line {
    std::string_view generator;
    std::int32_t x1, y1, x2, y2;
};

void say(const std::string& message) { std::fprintf(stderr, "orvenit-render: %s\n", message.c_str()); }

// Standard output is checked as carefully as a file.
int finish_stdout() {
    if (const std::string error = platform::flush_standard_output(); !error.empty()) {
        say("cannot write to standard output: " + error);
        return 1;
    }
    return 0;
}

int write_output(const std::string& path, const std::vector<unsigned char>& bytes) {
    if (path == "-") {
        if (platform::WriteError e = platform::write_all(standard_output, bytes); !e.empty()) {
            say("cannot write to standard output: " + e);
            return 1;
        }
        return 0;
    }
    if (platform::WriteError e = platform::write_file_safely(path, bytes); !e.empty()) {
        say("cannot write " + platform::quoted(path) + ": " + e);
        return 1;
    }
    return 0;
}

// The frames of a sweep: the slider moved to each value in turn.
struct Frames {
    std::vector<platform::Bitmap> pictures;
    std::vector<std::string> captions;
};

Frames sweep(Picture& picture, const RenderOptions::Sweep& s) {
    Frames frames;
    const std::int32_t direction = s.to >= s.from ? 1 : -1;
    for (std::int64_t v = s.from; direction * (s.to - v) >= 0; v += direction * s.step) {
        picture.move_slider(s.parameter, std::int32_t(v));
        frames.pictures.push_back(picture.bitmap());
        frames.captions.push_back(std::string(parameters[s.parameter].name) + " = " + std::to_string(v));
    }
    return frames;
}

std::vector<unsigned char> encode(const RenderOptions& o, const Picture& picture, const Frames& frames) {
    switch (o.format) {
    case OutputFormat::svg:
        return [&] {
            const std::string svg = recipe_svg(picture.recipe());
            return std::vector<unsigned char>(svg.begin(), svg.end());
        }();
    case OutputFormat::gif: {
        std::vector<const platform::Bitmap*> pictures;
        for (const platform::Bitmap& b : frames.pictures) pictures.push_back(&b);
        if (pictures.empty()) pictures.push_back(&picture.bitmap());
        return platform::encode_gif(pictures, o.scale, o.delay_cs);
    }
    case OutputFormat::png:
        break;
    }
    if (frames.pictures.empty()) return platform::encode_png(picture.bitmap(), o.scale);
    const int count = int(frames.pictures.size());
    const int columns = o.columns ? o.columns : std::max(1, int(std::ceil(std::sqrt(double(count)))));
    return platform::encode_png(contact_sheet(frames.pictures, frames.captions, columns), o.scale);
}

int render(const RenderOptions& o) {
    Picture picture(picture_font(), program_random_source(), platform::clBlack);
    // The lines of the picture being drawn, and of the last complete one.
    std::vector<Line> drawing, lines;
    if (o.lines) {
        picture.on_plant_line = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) { drawing.push_back({g, x1, y1, x2, y2}); };
        picture.on_picture = [&] { lines = std::exchange(drawing, {}); };
    }

    if (o.recipe) {
        picture.draw(*o.recipe);
    } else {
        program_random_source().skip(o.skip);
        picture.set_values(o.start);
        picture.kresli();
    }
    for (const RenderOptions::Step& s : o.steps) {
        if (s.kind == RenderOptions::Step::move)
            picture.move_slider(s.parameter, s.value);
        else
            picture.kresli();
    }
    const Frames frames = o.sweep ? sweep(picture, *o.sweep) : Frames{};

    if (o.output)
        if (const int status = write_output(*o.output, encode(o, picture, frames)); status != 0) return status;
    for (const Line& l : lines)
        std::printf("%.*s %d %d %d %d\n", int(l.generator.size()), l.generator.data(), l.x1, l.y1, l.x2, l.y2);
    if (o.print_recipe) std::printf("%s\n", write_recipe(picture.recipe()).c_str());
    return finish_stdout();
}

}  // namespace

int main(int argc, char** argv) {
    // Output bytes are the same on every system, and so are the arguments:
    // UTF-8, whatever Windows' code page.
    platform::prepare_standard_streams();
    const ParsedOptions parsed = parse_render_options(platform::utf8_arguments(argc, argv));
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
