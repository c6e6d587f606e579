#pragma once
// The plants take the same few sines again and again, within one picture and
// from one picture to the next; each is computed once, when first asked for,
// and remembered. The values are exactly those computed on the spot.
#include <array>
#include <cstdint>
#include <memory>

#include "cisla.h"
#include "parametre.h"

// Places for n values, left unwritten until a value is remembered: the store
// costs nothing until it is used, and then only the pages it uses.
class Hodnoty {
public:
    explicit Hodnoty(std::size_t n);
    Extended operator[](std::size_t i) const { return miesta_.get()[i]; }
    void zapis(std::size_t i, Extended v);

private:
    struct Uvolni {
        void operator()(Extended* p) const;
    };
    std::unique_ptr<Extended, Uvolni> miesta_;
};

// Which of n values are remembered.
template <std::size_t n>
class Zname {
public:
    bool operator[](std::size_t i) const { return (slova_[i / 64] >> (i % 64)) & 1; }
    void oznac(std::size_t i) { slova_[i / 64] |= std::uint64_t(1) << (i % 64); }

private:
    std::array<std::uint64_t, (n + 63) / 64> slova_{};
};

// sin(m * stupen) for a whole number m.
class SinusyStupna {
public:
    SinusyStupna() : hodnoty_(pocet) {}
    Extended operator()(std::int32_t m) {
        std::size_t k;
        const std::int64_t i = std::int64_t(m) - od;
        if (i >= 0 && i < blizke) {
            // Most sines a picture takes lie here, and more than half the
            // angles here are possible ones: a place for each.
            k = std::size_t(i);
        } else {
            // Further out only r * H is possible, and not most angles: only
            // those have a place, one after another.
            const std::int64_t j = std::int64_t(m) - (od + blizke);
            if (j < 0 || j >= vzdialene) return vypocitaj(m);
            const std::uint64_t slovo = mozne_[std::size_t(j / 64)];
            const std::uint64_t bit = std::uint64_t(1) << (j % 64);
            if (!(slovo & bit)) return vypocitaj(m);
            k = std::size_t(blizke) + poradie_[std::size_t(j / 64)] + std::size_t(jednotky(slovo & (bit - 1)));
        }
        if (!zname_[k]) zapamataj(m, k);
        return hodnoty_[k];
    }

    // The m the sliders can ask for: D * j and k * S for any segment j or k
    // (od .. blizke_po), and r * H for a random r below n * |D|, n up to H
    // (up to po).
    static constexpr std::int32_t H_po = parametre[0].max;
    static constexpr std::int32_t D_od = parametre[2].min, D_po = parametre[2].max;
    static constexpr std::int32_t S_od = parametre[3].min, S_po = parametre[3].max;
    static constexpr std::int32_t D_abs = D_po > -D_od ? D_po : -D_od;
    static constexpr std::int32_t od = (D_od < S_od ? D_od : S_od) * H_po;
    static constexpr std::int32_t blizke_po = (D_po > S_po ? D_po : S_po) * H_po;
    static constexpr std::int32_t po = (D_abs * H_po - 1) * H_po > blizke_po ? (D_abs * H_po - 1) * H_po : blizke_po;
    static constexpr std::int64_t blizke = std::int64_t(blizke_po) - od + 1;
    static constexpr std::int64_t vzdialene = std::int64_t(po) - blizke_po;
    static constexpr std::size_t slov = std::size_t(vzdialene + 63) / 64;
    using Mozne = std::array<std::uint64_t, slov>;
    using Poradie = std::array<std::uint16_t, slov>;
    static const std::size_t pocet;
    static constexpr std::size_t pocet_najviac = 1u << 16;

private:
    static Extended vypocitaj(std::int32_t m);
    void zapamataj(std::int32_t m, std::size_t k);
    static int jednotky(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return int((x * 0x0101010101010101u) >> 56);
    }

    static const Mozne mozne_;      // bit m - blizke_po - 1: m can be asked for
    static const Poradie poradie_;  // possible angles in the words before
    Hodnoty hodnoty_;
    Zname<pocet_najviac> zname_;
};

// The wave stem's sine, sin(cos(j) * (D * stupen)), for segment heights j and
// angles D.
class VlnaStonky {
public:
    VlnaStonky() : hodnoty_(pocet) {}
    Extended operator()(std::int32_t j, std::int32_t D) {
        if (j < 0 || j > j_po || D < D_od || D > D_po) return vypocitaj(j, D);
        const std::size_t k = std::size_t(j) * sirka + std::size_t(D - D_od);
        if (!zname_[k]) zapamataj(j, D, k);
        return hodnoty_[k];
    }

private:
    static constexpr std::int32_t j_po = parametre[0].max;
    static constexpr std::int32_t D_od = parametre[2].min, D_po = parametre[2].max;
    static constexpr std::size_t sirka = std::size_t(D_po - D_od + 1);
    static constexpr std::size_t pocet = std::size_t(j_po + 1) * sirka;

    static Extended vypocitaj(std::int32_t j, std::int32_t D);
    void zapamataj(std::int32_t j, std::int32_t D, std::size_t k);

    Hodnoty hodnoty_;
    Zname<pocet> zname_;
};
