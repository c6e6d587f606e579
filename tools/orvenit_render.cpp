// Draws the plant picture without a display: the first picture as the window
// draws it at start (or as a recipe describes it), then each slider move and
// new variation replayed as the window's handlers do them.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picture/construction.h"
#include "picture/growth_text.h"
#include "picture/parameters.h"
#include "picture/picture.h"
#include "picture/picture_font.h"
#include "picture/plant_line.h"
#include "picture/recipe.h"
#include "picture/recipe_in_file.h"
#include "picture/svg.h"
#include "system/console.h"
#include "raster/gif_encoder.h"
#include "raster/png_encoder.h"
#include "system/quote.h"
#include "system/safe_file.h"
#include "system/standard_output.h"
#include "tools/check_file.h"
#include "tools/contact_sheet.h"
#include "tools/output.h"
#include "tools/output_plan.h"
#include "tools/progress.h"
#include "tools/render_options.h"
#include "tools/sweep.h"

using namespace orvenit;

namespace {

// Every message is one line: whatever slipped into it unquoted (a library's
// words, say) has its control characters escaped too.
void say(const std::string& message) {
    std::fprintf(stderr, "orvenit-render: %s\n", platform::escape_controls(message).c_str());
}

// Standard output is checked as carefully as a file.
int finish_stdout() {
    if (const std::string error = platform::flush_standard_output(); !error.empty()) {
        say("cannot write to standard output: " + error);
        return 1;
    }
    return 0;
}

// What the picture (or the frames after it) becomes, written to output as it is
// made: a contact sheet a row of cells at a time, an animation a frame at a
// time, so that memory stays flat however large the output.
void encode(const RenderOptions& o, const OutputPlan& plan, Picture& picture, platform::ByteSink& output) {
    const bool shown = !o.quiet && Progress::standard_error_is_terminal();
    switch (plan.kind) {
        case OutputPlan::Kind::drawing: {
            const std::string svg = recipe_svg(picture.recipe(), o.size_um ? o.size_um : svg_default_size_um);
            output.write({reinterpret_cast<const unsigned char*>(svg.data()), svg.size()});
            return;
        }
        case OutputPlan::Kind::picture:
            if (o.format == OutputFormat::gif) {
                platform::GifPalette palette;
                palette.add(picture.bitmap());
                platform::GifWriter gif(output, Picture::side, Picture::side, o.scale, palette, o.delay_cs,
                                        gif_comment({picture.recipe(), std::nullopt, std::nullopt}));
                gif.write_frame(picture.bitmap());
                gif.finish();
            } else {
                Progress progress(stderr, shown, "rows", plan.height);
                const auto texts = png_texts({picture.recipe(), std::nullopt, std::nullopt});
                platform::PngWriter png(output, Picture::side, Picture::side, o.scale, picture.colors(), texts);
                for (int y = 0; y < Picture::side; ++y) {
                    png.write_row(picture.bitmap().row(y));
                    progress.advance(std::uint64_t(o.scale));
                }
                png.finish();
            }
            return;
        case OutputPlan::Kind::contact_sheet: {
            const ContactSheet sheet(plan.frames, plan.columns, Picture::side, Picture::side);
            Progress progress(stderr, shown, "rows", plan.height);
            const auto to_png = [&](platform::PngWriter& png) {
                return [&](const platform::Color* row) {
                    png.write_row(row);
                    progress.advance(std::uint64_t(o.scale));
                };
            };
            if (o.growth) {
                Construction construction(picture.recipe(), picture_font(), platform::clBlack);
                const auto texts = png_texts({picture.recipe(), std::nullopt, std::nullopt, *o.growth});
                platform::PngWriter png(output, std::uint32_t(sheet.width()), std::uint32_t(sheet.height()), o.scale,
                                        picture.colors(), texts);
                draw_growth_sheet(construction, *o.growth, sheet, to_png(png));
                png.finish();
                return;
            }
            if (o.variations) {
                // The sheet carries the picture its variations follow, and their count.
                const auto texts = png_texts({picture.recipe(), std::nullopt, *o.variations});
                platform::PngWriter png(output, std::uint32_t(sheet.width()), std::uint32_t(sheet.height()), o.scale,
                                        picture.colors(), texts);
                draw_variations_sheet(picture, *o.variations, sheet, to_png(png));
                png.finish();
                return;
            }
            // The sheet carries its first frame's recipe and the sweep: the
            // slider moved to the sweep's start first, which the sweep's own
            // first move then leaves as it is.
            picture.move_slider(o.sweep->parameter, o.sweep->from);
            const auto texts = png_texts({picture.recipe(), *o.sweep, std::nullopt});
            // The sheet's white and its captions' black are among the picture's colours.
            platform::PngWriter png(output, std::uint32_t(sheet.width()), std::uint32_t(sheet.height()), o.scale,
                                    picture.colors(), texts);
            draw_contact_sheet(picture, *o.sweep, sheet, plan.frames, to_png(png));
            png.finish();
            return;
        }
        case OutputPlan::Kind::animation: {
            if (o.growth) {
                // One palette for every frame of the construction, before the first.
                Construction construction(picture.recipe(), picture_font(), platform::clBlack);
                platform::GifPalette palette;
                growth(construction, *o.growth,
                       [&](const platform::Bitmap& frame, const std::string&) { palette.add(frame); });
                Progress progress(stderr, shown, "frames", std::uint64_t(plan.frames));
                platform::GifWriter gif(output, Picture::side, Picture::side, o.scale, palette, o.delay_cs,
                                        gif_comment({picture.recipe(), std::nullopt, std::nullopt, *o.growth}));
                growth(construction, *o.growth, [&](const platform::Bitmap& frame, const std::string&) {
                    gif.write_frame(frame);
                    progress.advance();
                });
                gif.finish();
                return;
            }
            // GIF's one palette comes before the first frame, so the sweep is
            // drawn twice: once for the colors, once for the frames. The
            // picture before it is drawn again from its recipe in between.
            const Recipe before_sweep = picture.recipe();
            platform::GifPalette palette;
            std::optional<Recipe> first_frame;  // which the animation carries, with the sweep
            sweep(picture, *o.sweep, [&](const platform::Bitmap& frame, const std::string&) {
                if (!first_frame) first_frame = picture.recipe();
                palette.add(frame);
            });
            picture.draw(before_sweep);
            Progress progress(stderr, shown, "frames", std::uint64_t(plan.frames));
            platform::GifWriter gif(output, Picture::side, Picture::side, o.scale, palette, o.delay_cs,
                                    gif_comment({first_frame.value(), *o.sweep, std::nullopt}));
            sweep(picture, *o.sweep, [&](const platform::Bitmap& frame, const std::string&) {
                gif.write_frame(frame);
                progress.advance();
            });
            gif.finish();
            return;
        }
    }
}

std::string cannot_write(const std::string& path, const std::string& reason) {
    return (path == "-" ? std::string("cannot write to standard output")
                        : "cannot write " + platform::quoted_path(path)) +
           ": " + reason;
}

// The output opened before any drawing, so that a path that cannot be
// written is told at once; everything written as it is made; committed only
// when whole.
int draw_and_write(const RenderOptions& o, const std::optional<OutputPlan>& plan) {
    Output output;
    if (o.output)
        if (const platform::WriteError e = output.open(*o.output); !e.empty()) {
            say(cannot_write(*o.output, e));
            return 1;
        }

    Picture picture(picture_font(), program_random_source(), platform::clBlack);
    // The lines of the picture being drawn, and of the last complete one.
    std::vector<PlantLine> drawing, lines;
    if (o.lines) {
        picture.on_plant_line = [&](std::string_view g, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2) { drawing.push_back({std::string(g), x1, y1, x2, y2}); };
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
        if (s.kind == RenderOptions::Step::move) picture.move_slider(s.parameter, s.value);
        else picture.kresli();
    }

    if (plan) {
        try {
            encode(o, *plan, picture, output);
        } catch (const WriteFailure& failure) {
            say(cannot_write(*o.output, failure.what()));
            return 1;
        }
        if (const platform::WriteError e = output.commit(); !e.empty()) {
            say(cannot_write(*o.output, e));
            return 1;
        }
    } else if (o.sweep) {
        sweep(picture, *o.sweep, [](const platform::Bitmap&, const std::string&) {});
    } else if (o.variations) {
        variations(picture, *o.variations, [](const platform::Bitmap&, const std::string&) {});
    }
    for (const PlantLine& l : lines)
        std::printf("%.*s %d %d %d %d\n", int(l.generator.size()), l.generator.data(), l.x1, l.y1, l.x2, l.y2);
    if (o.explain) {
        // On a copy: the sequence and the picture stay as they are.
        const Construction construction(picture.recipe(), picture_font(), platform::clBlack);
        for (const DrawingStep& step : construction.steps()) std::printf("%s\n", step_line(step).c_str());
    }
    if (o.print_recipe) std::printf("%s\n", write_recipe(picture.recipe()).c_str());
    return finish_stdout();
}

int render(const RenderOptions& o) {
    // Sizes are checked before anything is drawn.
    std::optional<OutputPlan> plan;
    if (o.output) {
        PlannedOutput planned = plan_output(o);
        if (!planned.plan) {
            say(planned.error);
            return 2;
        }
        plan = planned.plan;
    }
    try {
        return draw_and_write(o, plan);
    } catch (const std::bad_alloc&) {
        say(plan ? "not enough memory for " + plan->description() + " (" + plan->memory_text() + ")"
                 : std::string("not enough memory for the picture"));
        return 1;
    }
}

// --check: the verdict on standard output, exit 0 or 1; a file without a
// recipe a message, exit 2.
int check(const std::string& path) {
    const CheckResult checked = check_file(path);
    if (checked.status == CheckResult::no_recipe) {
        say(checked.line);
        return 2;
    }
    std::printf("%s\n", platform::escape_controls(checked.line).c_str());
    const int written = finish_stdout();
    return written ? written : checked.status;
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
    RenderOptions o = *parsed.options;
    if (o.help) {
        // Longer than stdio's buffer: a write that fails on the way is told
        // with its own reason, which the final flush no longer knows.
        errno = 0;
        if (std::fputs(render_usage().c_str(), stdout) == EOF) {
            say(std::string("cannot write to standard output: ") + std::strerror(errno ? errno : EIO));
            return 1;
        }
        return finish_stdout();
    }
    if (o.version) {
        std::printf("orvenit-render %s\n", ORVENIT_VERSION);
        return finish_stdout();
    }
    // As compressors do: a picture's bytes would only garble the terminal.
    if (o.output == "-" && !o.format_given && platform::standard_output_is_terminal()) {
        say("will not write a picture onto a terminal: redirect -o - to a file or a pipe, or give --format");
        return 2;
    }
    try {
        if (o.check) return check(*o.check);
        if (o.from) {
            // The file's picture is the first one, as --recipe would give it.
            const RecipeInFile carried = read_recipe_from_file(*o.from);
            if (!carried.carried) {
                say(english_message(carried, *o.from));
                return 2;
            }
            o.recipe = carried.carried->recipe;
        }
        return render(o);
    } catch (const std::bad_alloc&) {
        say("not enough memory");
        return 1;
    } catch (const std::exception& e) {
        say(e.what());
        return 1;
    }
}
