// A full redraw against two floors:
//  - the raster floor: our own canvas making the same calls as kresli with
//    the lines' picture coordinates precomputed: clearing the bitmap, the
//    ground, the guides, the plants' lines, the captions;
//  - the physical floor, which owes nothing to our canvas: a memset of a plain
//    256 x 256 buffer to white with the frame's row and columns, a plain
//    integer Bresenham over the same end points one line after another (the
//    guides too, where kresli draws them a row at a time across all five),
//    and the caption cells copied with memcpy from cells rendered once.
// After the run it prints each redraw divided by the physical floor: below
// the console table, or on standard error beside --benchmark_format=json|csv.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "picture/picture.h"
#include "picture/picture_font.h"

using namespace orvenit;

namespace {

// index 0: the start values; 1: the heaviest picture the sliders allow.
constexpr Values settings[] = {initial_values, {28, 20, 100, 180}};

void BM_Kresli(benchmark::State& state) {
    RandomSource source;
    Picture picture(picture_font(), source, platform::clBlack);
    picture.set_values(settings[state.range(0)]);
    for (auto _ : state) {
        picture.kresli();
        benchmark::DoNotOptimize(picture.bitmap().data());
    }
}

// The first picture of a fresh program, before any sine is remembered;
// building the picture is not timed.
void BM_KresliFirst(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto source = std::make_unique<RandomSource>();
        auto picture = std::make_unique<Picture>(picture_font(), *source, platform::clBlack);
        picture->set_values(settings[state.range(0)]);
        state.ResumeTiming();
        picture->kresli();
        benchmark::DoNotOptimize(picture->bitmap().data());
        state.PauseTiming();
        picture.reset();
        state.ResumeTiming();
    }
}

struct LineSegment {
    int x1, y1, x2, y2;
    platform::Color color;
};

// One real picture at the given values, drawn twice so that its frame has
// the color of every picture after the first, with every line it drew in
// picture coordinates: the ground, the guides, then the plants.
struct RecordedPicture {
    RandomSource source;
    Picture picture{picture_font(), source, platform::clBlack};
    std::vector<LineSegment> segments;

    explicit RecordedPicture(const Values& n) {
        picture.set_values(n);
        picture.kresli();
        segments = {{stred_x - ground_reach, zem_y, stred_x + ground_reach, zem_y, platform::clSilver}};
        for (std::int32_t d : guide_lines)
            segments.push_back({stred_x + d, zem_y - guide_height, stred_x + d, zem_y, platform::clSilver});
        picture.on_plant_line = [this](std::string_view, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                       std::int32_t y2) {
            segments.push_back({stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2, platform::clBlue});
        };
        picture.kresli();
        picture.on_plant_line = nullptr;
    }
};

void BM_RasterFloor(benchmark::State& state) {
    RecordedPicture z(settings[state.range(0)]);
    platform::Canvas& c = z.picture.canvas();
    // The scene's lines as kresli draws them: the ground, then the guides
    // together (Canvas::vertical_lines), then the plants.
    const std::size_t scene_lines = 1 + std::size(guide_lines);
    std::array<int, std::size(guide_lines)> guides;
    for (std::size_t i = 0; i < guides.size(); ++i) guides[i] = z.segments[1 + i].x1;
    for (auto _ : state) {
        c.pen.color = platform::clBlue;
        c.rectangle(0, 0, 2 * stred_x, 2 * zem_y);
        c.pen.color = platform::clSilver;
        c.move_to(z.segments[0].x1, z.segments[0].y1);
        c.line_to(z.segments[0].x2, z.segments[0].y2);
        c.vertical_lines(guides, z.segments[1].y1, z.segments[1].y2);
        c.pen.color = platform::clBlue;
        for (std::size_t i = scene_lines; i < z.segments.size(); ++i) {
            const LineSegment& u = z.segments[i];
            c.move_to(u.x1, u.y1);
            c.line_to(u.x2, u.y2);
        }
        for (const PictureCaption& p : picture_captions) c.text_out(stred_x + p.x, zem_y + caption_offset, p.text);
        benchmark::DoNotOptimize(z.picture.bitmap().data());
    }
}

// The physical floor: a plain buffer and plain loops.
class Floor {
public:
    static constexpr int n = Picture::side;

    explicit Floor(RecordedPicture& z) : pixels_(std::size_t(n) * n) {
        // The ground (rightwards) and the guides (downwards) run far past the
        // picture; cut once to it, they are the pixels they leave.
        const std::size_t scene_lines = 1 + std::size(guide_lines);
        for (std::size_t i = 0; i < z.segments.size(); ++i) {
            LineSegment u = z.segments[i];
            if (i < scene_lines && u.y1 == u.y2) {
                u.x1 = std::clamp(u.x1, 0, n);
                u.x2 = std::clamp(u.x2, 0, n);
            } else if (i < scene_lines) {
                u.y1 = std::clamp(u.y1, 0, n);
                u.y2 = std::clamp(u.y2, 0, n);
            }
            // A line whose first and last drawn points are inside is inside
            // throughout; the rest are tested pixel by pixel. The last drawn
            // point is one step short of the end along the major axis.
            const bool x_major = std::abs(u.x2 - u.x1) >= std::abs(u.y2 - u.y1);
            const int lx = x_major && u.x2 != u.x1 ? u.x2 - (u.x2 > u.x1 ? 1 : -1) : u.x2;
            const int ly = !x_major ? u.y2 - (u.y2 > u.y1 ? 1 : -1) : u.y2;
            const bool inside = std::min({u.x1, u.y1, lx, ly}) >= 0 && std::max({u.x1, u.y1, lx, ly}) < n;
            segments_.push_back({u, inside});
        }
        // The caption cells as the real picture has them.
        const platform::Bitmap& b = z.picture.bitmap();
        const int cell_height = picture_font().cell_height();
        for (const PictureCaption& p : picture_captions) {
            Cell c{stred_x + p.x, zem_y + caption_offset, z.picture.canvas().text_width(p.text), cell_height, {}};
            for (int y = c.y; y < c.y + c.height; ++y)
                c.pixels.insert(c.pixels.end(), b.row(y) + c.x, b.row(y) + c.x + c.width);
            cells_.push_back(std::move(c));
        }
    }

    void draw() {
        std::uint32_t* const p = pixels_.data();
        // The picture's white is 0xFFFFFFFF: every byte the same.
        std::memset(p, 0xFF, pixels_.size() * sizeof(std::uint32_t));
        std::fill_n(p, n, platform::clBlue);
        for (int y = 1; y < n; ++y) {
            p[y * n] = platform::clBlue;
            p[y * n + n - 1] = platform::clBlue;
        }
        for (const auto& [u, inside] : segments_) inside ? line<false>(u) : line<true>(u);
        for (const Cell& c : cells_)
            for (int r = 0; r < c.height; ++r)
                std::memcpy(p + (c.y + r) * n + c.x, c.pixels.data() + r * c.width, std::size_t(c.width) * 4);
    }

    const std::uint32_t* data() const { return pixels_.data(); }

private:
    struct Cell {
        int x, y, width, height;
        std::vector<std::uint32_t> pixels;
    };

    // Bresenham with the picture's rounding (the minor step half way rounds
    // up), the last point left out; the border lines test every pixel.
    template <bool clip>
    void line(const LineSegment& u) {
        int dx = u.x2 - u.x1, dy = u.y2 - u.y1;
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        dx = std::abs(dx);
        dy = std::abs(dy);
        const bool x_major = dx >= dy;
        const int steps = x_major ? dx : dy, minor = x_major ? dy : dx;
        const bool negative = (x_major ? sy : sx) < 0;
        int error = negative ? steps - 1 : steps;
        int x = u.x1, y = u.y1;
        for (int t = 0; t < steps; ++t) {
            if (!clip || (unsigned(x) < unsigned(n) && unsigned(y) < unsigned(n))) pixels_[y * n + x] = u.color;
            error += 2 * minor;
            const bool step = error >= 2 * steps;
            if (step) error -= 2 * steps;
            if (x_major) {
                x += sx;
                y += step ? sy : 0;
            } else {
                y += sy;
                x += step ? sx : 0;
            }
        }
    }

    std::vector<std::uint32_t> pixels_;
    std::vector<std::pair<LineSegment, bool>> segments_;
    std::vector<Cell> cells_;
};

void BM_PhysicalFloor(benchmark::State& state) {
    RecordedPicture z(settings[state.range(0)]);
    Floor floor_(z);
    // The floor must be the same picture, or it would be the floor of some
    // other work.
    floor_.draw();
    if (std::memcmp(floor_.data(), z.picture.bitmap().data(), std::size_t(Floor::n) * Floor::n * 4) != 0) {
        state.SkipWithError("the physical floor does not draw the picture's pixels");
        return;
    }
    for (auto _ : state) {
        floor_.draw();
        benchmark::DoNotOptimize(floor_.data());
    }
}

// Passes every report on to the reporter --benchmark_format chose, and
// remembers every benchmark's time to print the ratios after the run: of a
// single run, or with repetitions of the medians and of the fastest ones.
// Whether a run ended in an error or was skipped: Google Benchmark 1.8 and
// later tell it by `skipped`, the older ones (Debian 12's 1.7) by
// `error_occurred`.
template <typename Run>
bool failed(const Run& r) {
    if constexpr (requires { r.skipped; }) return static_cast<bool>(r.skipped);
    else return r.error_occurred;
}

class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // By benchmark name and statistic ("" for a single run).
    std::map<std::string, std::map<std::string, double>> times;

    // The library hands the caller its default reporter to own.
    RatioReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

    // The ratios join the table only in the console format; JSON and CSV
    // stay machine-readable.
    bool is_console() const { return dynamic_cast<const benchmark::ConsoleReporter*>(display_.get()) != nullptr; }

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        display_->ReportRuns(runs);
        for (const Run& r : runs) {
            if (failed(r)) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median" && r.aggregate_name != "min") continue;
            times[r.run_name.str()][r.run_type == Run::RT_Aggregate ? r.aggregate_name : ""] = r.GetAdjustedRealTime();
        }
    }

    void Finalize() override { display_->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

}  // namespace

// Run with --benchmark_repetitions=N (and --benchmark_enable_random_interleaving
// on a busy machine) for ratios of the medians and of the fastest repetitions,
// the ones least disturbed by anything else running.
static double smallest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Kresli)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", smallest);
BENCHMARK(BM_KresliFirst)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", smallest);
BENCHMARK(BM_RasterFloor)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", smallest);
BENCHMARK(BM_PhysicalFloor)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", smallest);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // After the console table on standard output; beside JSON or CSV, on
    // standard error.
    std::fflush(stdout);
    std::FILE* const out = reporter.is_console() ? stdout : stderr;
    bool first = true;
    for (const char* test_case : {"heaviest:0", "heaviest:1"}) {
        const auto floor_ = reporter.times.find(std::string("BM_PhysicalFloor/") + test_case);
        if (floor_ == reporter.times.end()) continue;
        for (const char* name : {"BM_Kresli", "BM_RasterFloor"}) {
            const auto time = reporter.times.find(std::string(name) + "/" + test_case);
            if (time == reporter.times.end()) continue;
            std::fprintf(out, "%s%s/%s / BM_PhysicalFloor/%s:", first ? "\n" : "", name, test_case, test_case);
            first = false;
            for (const char* statistics : {"median", "min", ""}) {
                const auto a = time->second.find(statistics), b = floor_->second.find(statistics);
                if (a == time->second.end() || b == floor_->second.end()) continue;
                std::fprintf(out, " %.2f%s", a->second / b->second,
                             *statistics == 'm' ? (statistics[1] == 'e' ? " (medians)" : " (fastest)") : "");
            }
            std::fprintf(out, "\n");
        }
    }
    return 0;
}
