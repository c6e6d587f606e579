// A full redraw against two floors:
//  - the raster floor: our own canvas making the same calls as kresli with
//    the lines' picture coordinates precomputed: clearing the bitmap, the
//    ground, the guides, the plants' lines, the captions;
//  - the physical floor, which owes nothing to our canvas: a memset of a plain
//    256 x 256 buffer to white with the frame's row and columns, a plain
//    integer Bresenham over the same end points one line after another (the
//    guides too, where kresli draws them a row at a time across all five),
//    and the caption cells copied with memcpy from cells rendered once.
// After the run it prints each redraw divided by the physical floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

#include "kresba.h"
#include "pismo_obrazu.h"

namespace {

struct Nastavenie {
    std::int32_t H, L, D, S;
};

// index 0: the start values; 1: the heaviest picture the sliders allow.
constexpr Nastavenie nastavenia[] = {{10, 5, 2, 0}, {28, 20, 100, 180}};

void nastav(Kresba& k, const Nastavenie& n) {
    k.vyska = n.H;
    k.linearita = n.L;
    k.dlzka = n.D;
    k.sub = n.S;
}

void BM_Kresli(benchmark::State& state) {
    NahodnyZdroj zdroj;
    Kresba kresba(pismo_obrazu(), zdroj, platforma::clBlack);
    nastav(kresba, nastavenia[state.range(0)]);
    for (auto _ : state) {
        kresba.kresli();
        benchmark::DoNotOptimize(kresba.bitmapa().data());
    }
}

// The first picture of a fresh program, before any sine is remembered;
// building the picture is not timed.
void BM_KresliPrvy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto zdroj = std::make_unique<NahodnyZdroj>();
        auto kresba = std::make_unique<Kresba>(pismo_obrazu(), *zdroj, platforma::clBlack);
        nastav(*kresba, nastavenia[state.range(0)]);
        state.ResumeTiming();
        kresba->kresli();
        benchmark::DoNotOptimize(kresba->bitmapa().data());
        state.PauseTiming();
        kresba.reset();
        state.ResumeTiming();
    }
}

struct Usecka {
    int x1, y1, x2, y2;
    platforma::Color farba;
};

// One real picture at the given values, drawn twice so that its frame has
// the colour of every picture after the first, with every line it drew in
// picture coordinates: the ground, the guides, then the plants.
struct Zaznam {
    NahodnyZdroj zdroj;
    Kresba kresba{pismo_obrazu(), zdroj, platforma::clBlack};
    std::vector<Usecka> usecky;

    explicit Zaznam(const Nastavenie& n) {
        nastav(kresba, n);
        kresba.kresli();
        usecky = {{stred_x - dosah_zeme, zem_y, stred_x + dosah_zeme, zem_y, platforma::clSilver}};
        for (std::int32_t d : vodiace_ciary)
            usecky.push_back({stred_x + d, zem_y - vyska_vodiacich, stred_x + d, zem_y, platforma::clSilver});
        kresba.pri_ciare = [this](std::string_view, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
            usecky.push_back({stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2, platforma::clBlue});
        };
        kresba.kresli();
        kresba.pri_ciare = nullptr;
    }
};

void BM_RasterFloor(benchmark::State& state) {
    Zaznam z(nastavenia[state.range(0)]);
    platforma::Canvas& c = z.kresba.platno();
    // The scene's lines as kresli draws them: the ground, then the guides
    // together (Canvas::vertical_lines), then the plants.
    const std::size_t sceny = 1 + std::size(vodiace_ciary);
    std::array<int, std::size(vodiace_ciary)> vodiace;
    for (std::size_t i = 0; i < vodiace.size(); ++i) vodiace[i] = z.usecky[1 + i].x1;
    for (auto _ : state) {
        c.pen.color = platforma::clBlue;
        c.rectangle(0, 0, 2 * stred_x, 2 * zem_y);
        c.pen.color = platforma::clSilver;
        c.move_to(z.usecky[0].x1, z.usecky[0].y1);
        c.line_to(z.usecky[0].x2, z.usecky[0].y2);
        c.vertical_lines(vodiace, z.usecky[1].y1, z.usecky[1].y2);
        c.pen.color = platforma::clBlue;
        for (std::size_t i = sceny; i < z.usecky.size(); ++i) {
            const Usecka& u = z.usecky[i];
            c.move_to(u.x1, u.y1);
            c.line_to(u.x2, u.y2);
        }
        for (const PopisObrazu& p : popisy_obrazu) c.text_out(stred_x + p.x, zem_y + odstup_popisov, p.text);
        benchmark::DoNotOptimize(z.kresba.bitmapa().data());
    }
}

// The physical floor: a plain buffer and plain loops.
class Podlaha {
public:
    static constexpr int n = Kresba::rozmer;

    explicit Podlaha(Zaznam& z) : pixely_(std::size_t(n) * n) {
        // The ground (rightwards) and the guides (downwards) run far past the
        // picture; cut once to it, they are the pixels they leave.
        const std::size_t sceny = 1 + std::size(vodiace_ciary);
        for (std::size_t i = 0; i < z.usecky.size(); ++i) {
            Usecka u = z.usecky[i];
            if (i < sceny && u.y1 == u.y2) {
                u.x1 = std::clamp(u.x1, 0, n);
                u.x2 = std::clamp(u.x2, 0, n);
            } else if (i < sceny) {
                u.y1 = std::clamp(u.y1, 0, n);
                u.y2 = std::clamp(u.y2, 0, n);
            }
            // A line whose first and last drawn points are inside is inside
            // throughout; the rest are tested pixel by pixel. The last drawn
            // point is one step short of the end along the major axis.
            const bool x_hlavna = std::abs(u.x2 - u.x1) >= std::abs(u.y2 - u.y1);
            const int lx = x_hlavna && u.x2 != u.x1 ? u.x2 - (u.x2 > u.x1 ? 1 : -1) : u.x2;
            const int ly = !x_hlavna ? u.y2 - (u.y2 > u.y1 ? 1 : -1) : u.y2;
            const bool vnutri = std::min({u.x1, u.y1, lx, ly}) >= 0 && std::max({u.x1, u.y1, lx, ly}) < n;
            usecky_.push_back({u, vnutri});
        }
        // The caption cells as the real picture has them.
        const platforma::Bitmap& b = z.kresba.bitmapa();
        const int vyska = pismo_obrazu().cell_height();
        for (const PopisObrazu& p : popisy_obrazu) {
            Bunka c{stred_x + p.x, zem_y + odstup_popisov,
                    z.kresba.platno().text_width(p.text), vyska, {}};
            for (int y = c.y; y < c.y + c.vyska; ++y)
                c.pixely.insert(c.pixely.end(), b.row(y) + c.x, b.row(y) + c.x + c.sirka);
            bunky_.push_back(std::move(c));
        }
    }

    void kresli() {
        std::uint32_t* const p = pixely_.data();
        // The picture's white is 0xFFFFFFFF: every byte the same.
        std::memset(p, 0xFF, pixely_.size() * sizeof(std::uint32_t));
        std::fill_n(p, n, platforma::clBlue);
        for (int y = 1; y < n; ++y) {
            p[y * n] = platforma::clBlue;
            p[y * n + n - 1] = platforma::clBlue;
        }
        for (const auto& [u, vnutri] : usecky_) vnutri ? ciara<false>(u) : ciara<true>(u);
        for (const Bunka& c : bunky_)
            for (int r = 0; r < c.vyska; ++r)
                std::memcpy(p + (c.y + r) * n + c.x, c.pixely.data() + r * c.sirka, std::size_t(c.sirka) * 4);
    }

    const std::uint32_t* data() const { return pixely_.data(); }

private:
    struct Bunka {
        int x, y, sirka, vyska;
        std::vector<std::uint32_t> pixely;
    };

    // Bresenham with the picture's rounding (the minor step half way rounds
    // up), the last point left out; the border lines test every pixel.
    template <bool skusaj>
    void ciara(const Usecka& u) {
        int dx = u.x2 - u.x1, dy = u.y2 - u.y1;
        const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        dx = std::abs(dx);
        dy = std::abs(dy);
        const bool x_hlavna = dx >= dy;
        const int kroky = x_hlavna ? dx : dy, vedlajsia = x_hlavna ? dy : dx;
        const bool zaporna = (x_hlavna ? sy : sx) < 0;
        int chyba = zaporna ? kroky - 1 : kroky;
        int x = u.x1, y = u.y1;
        for (int t = 0; t < kroky; ++t) {
            if (!skusaj || (unsigned(x) < unsigned(n) && unsigned(y) < unsigned(n))) pixely_[y * n + x] = u.farba;
            chyba += 2 * vedlajsia;
            const bool krok = chyba >= 2 * kroky;
            if (krok) chyba -= 2 * kroky;
            if (x_hlavna) {
                x += sx;
                y += krok ? sy : 0;
            } else {
                y += sy;
                x += krok ? sx : 0;
            }
        }
    }

    std::vector<std::uint32_t> pixely_;
    std::vector<std::pair<Usecka, bool>> usecky_;
    std::vector<Bunka> bunky_;
};

void BM_PhysicalFloor(benchmark::State& state) {
    Zaznam z(nastavenia[state.range(0)]);
    Podlaha podlaha(z);
    // The floor must be the same picture, or it would be the floor of some
    // other work.
    podlaha.kresli();
    if (std::memcmp(podlaha.data(), z.kresba.bitmapa().data(), std::size_t(Podlaha::n) * Podlaha::n * 4) != 0) {
        state.SkipWithError("the physical floor does not draw the picture's pixels");
        return;
    }
    for (auto _ : state) {
        podlaha.kresli();
        benchmark::DoNotOptimize(podlaha.data());
    }
}

// Remembers every benchmark's time to print the ratios after the table: of
// a single run, or with repetitions of the medians and of the fastest ones.
class Zapisovac : public benchmark::ConsoleReporter {
public:
    // By benchmark name and statistic ("" for a single run).
    std::map<std::string, std::map<std::string, double>> casy;

    explicit Zapisovac(OutputOptions o) : ConsoleReporter(o) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median" && r.aggregate_name != "min")
                continue;
            casy[r.run_name.str()][r.run_type == Run::RT_Aggregate ? r.aggregate_name : ""] =
                r.GetAdjustedRealTime();
        }
    }
};

}  // namespace

// Run with --benchmark_repetitions=N (and --benchmark_enable_random_interleaving
// on a busy machine) for ratios of the medians and of the fastest repetitions,
// the ones least disturbed by anything else running.
static double najmensi(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Kresli)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", najmensi);
BENCHMARK(BM_KresliPrvy)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", najmensi);
BENCHMARK(BM_RasterFloor)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", najmensi);
BENCHMARK(BM_PhysicalFloor)->Arg(0)->Arg(1)->ArgName("heaviest")->ComputeStatistics("min", najmensi);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Zapisovac zapisovac(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                              : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&zapisovac);
    benchmark::Shutdown();

    std::printf("\n");
    for (const char* pripad : {"heaviest:0", "heaviest:1"}) {
        const auto podlaha = zapisovac.casy.find(std::string("BM_PhysicalFloor/") + pripad);
        if (podlaha == zapisovac.casy.end()) continue;
        for (const char* meno : {"BM_Kresli", "BM_RasterFloor"}) {
            const auto cas = zapisovac.casy.find(std::string(meno) + "/" + pripad);
            if (cas == zapisovac.casy.end()) continue;
            std::printf("%s/%s / BM_PhysicalFloor/%s:", meno, pripad, pripad);
            for (const char* statistika : {"median", "min", ""}) {
                const auto a = cas->second.find(statistika), b = podlaha->second.find(statistika);
                if (a == cas->second.end() || b == podlaha->second.end()) continue;
                std::printf(" %.2f%s", a->second / b->second,
                            *statistika == 'm' ? (statistika[1] == 'e' ? " (medians)" : " (fastest)") : "");
            }
            std::printf("\n");
        }
    }
    return 0;
}
