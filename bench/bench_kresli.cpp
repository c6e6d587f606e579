// A full redraw against the raster floor: clearing the bitmap and drawing the
// same lines from precomputed picture coordinates.
#include <benchmark/benchmark.h>

#include <memory>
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

void BM_RasterFloor(benchmark::State& state) {
    NahodnyZdroj zdroj;
    Kresba kresba(pismo_obrazu(), zdroj, platforma::clBlack);
    nastav(kresba, nastavenia[state.range(0)]);
    struct Usecka {
        int x1, y1, x2, y2;
    };
    std::vector<Usecka> usecky{{stred_x - 300, zem_y, stred_x + 300, zem_y}};
    for (int d : {-100, -50, 0, 50, 100}) usecky.push_back({stred_x + d, zem_y - 300, stred_x + d, zem_y});
    kresba.pri_ciare = [&](std::string_view, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        usecky.push_back({stred_x + x1, zem_y - y1, stred_x + x2, zem_y - y2});
    };
    kresba.kresli();
    kresba.pri_ciare = nullptr;

    platforma::Canvas& c = kresba.platno();
    for (auto _ : state) {
        c.rectangle(0, 0, 2 * stred_x, 2 * zem_y);
        for (const Usecka& u : usecky) {
            c.move_to(u.x1, u.y1);
            c.line_to(u.x2, u.y2);
        }
        benchmark::DoNotOptimize(kresba.bitmapa().data());
    }
}

}  // namespace

BENCHMARK(BM_Kresli)->Arg(0)->Arg(1)->ArgName("heaviest");
BENCHMARK(BM_KresliPrvy)->Arg(0)->Arg(1)->ArgName("heaviest");
BENCHMARK(BM_RasterFloor)->Arg(0)->Arg(1)->ArgName("heaviest");

BENCHMARK_MAIN();
