// The five plant generators. Each draws vyska segments from the foot
// upwards: the stem segment, then the first branch, then the second, all
// three starting at the segment's foot.
#include "kresba.h"

namespace {

constexpr std::int32_t krok = 7;  // height of one stem segment
constexpr Extended desat = 10;    // branch length factor, exact

}  // namespace

void Kresba::rastlina1(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina1";
    vlnita_rastlina(x0, y0, desat);
}

void Kresba::rastlina2(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina2";
    vlnita_rastlina(x0, y0, 0);
}

void Kresba::vlnita_rastlina(std::int32_t x0, std::int32_t y0, Extended rozpatie) {
    const std::int32_t H = vyska;
    if (H <= 0) return;

    // P(j) = x0 + L * sin(cos(j) * (D * k)).
    stonka_.resize(std::size_t(H) + 1);
    for (std::int32_t j = 0; j <= H; ++j)
        stonka_[std::size_t(j)] = Extended(x0) + Extended(linearita) * vlna_(j, dlzka);

    // The tips stand the same height above every segment's top.
    const Extended zdvih = desat * sin_k_(sub);

    for (std::int32_t i = 0; i < H; ++i) {
        const std::int32_t n = i + 1;
        const std::int32_t y_i = y0 + krok * i;
        const Extended P_n = stonka_[std::size_t(n)];
        const std::int32_t X_i = trunc32(stonka_[std::size_t(i)]);
        ciara(X_i, y_i, trunc32(P_n), y_i + krok);

        // Branch bases start from the untruncated top of the segment.
        const Extended T1 = as_double(P_n + rozpatie);
        const Extended T2 = as_double(P_n - rozpatie);
        const Extended posun = desat * sin_k_(i * sub);
        const std::int32_t y_spicky = trunc32(Extended(y_i + krok) + zdvih);
        ciara(X_i, y_i, trunc32(T1 + posun), y_spicky);
        ciara(X_i, y_i, trunc32(T2 - posun), y_spicky);
    }
}

void Kresba::sinusova_stonka(std::int32_t x0) {
    // P(j) = x0 + L * sin(D * j * k), the angle growing by D degrees a segment.
    stonka_.resize(std::size_t(vyska) + 1);
    for (std::int32_t j = 0; j <= vyska; ++j)
        stonka_[std::size_t(j)] = Extended(x0) + Extended(linearita) * sin_k_(dlzka * j);
}

template <typename Spicky>
void Kresba::nahodna_rastlina(std::int32_t x0, std::int32_t y0, Spicky spicky) {
    const std::int32_t H = vyska;
    if (H <= 0) return;
    sinusova_stonka(x0);
    const Extended sin_S = sin_k_(sub);

    // A branch base lies at a random angle r * H degrees of the stem's sway.
    const auto zaklad = [&](std::int32_t r) {
        return as_double(Extended(x0) + Extended(linearita) * sin_k_(r * H));
    };

    for (std::int32_t i = 0; i < H; ++i) {
        const std::int32_t n = i + 1;
        const std::int32_t y_i = y0 + krok * i;
        const std::int32_t X_i = trunc32(stonka_[std::size_t(i)]);
        ciara(X_i, y_i, trunc32(stonka_[std::size_t(n)]), y_i + krok);

        const auto [posun, y_spicky] = spicky(i, y_i, sin_S);
        // The second draw comes only after the first branch is drawn.
        const Extended T1 = zaklad(nahodne(zdroj_, n * dlzka));
        ciara(X_i, y_i, trunc32(T1 + posun), y_spicky);
        const Extended T2 = zaklad(nahodne(zdroj_, n * dlzka));
        ciara(X_i, y_i, trunc32(T2 - posun), y_spicky);
    }
}

struct SpickaNahodnej {
    Extended posun;
    std::int32_t y;
};

void Kresba::rastlina3(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina3";
    nahodna_rastlina(x0, y0, [this](std::int32_t i, std::int32_t y_i, Extended sin_S) {
        return SpickaNahodnej{desat * sin_k_(i * sub),
                              trunc32(Extended(y_i + krok) + desat * sin_S)};
    });
}

void Kresba::strom1(std::int32_t x0, std::int32_t y0) {
    generator_ = "strom1";
    // The branches hang down from the foot, further in higher segments.
    nahodna_rastlina(x0, y0, [this](std::int32_t i, std::int32_t y_i, Extended sin_S) {
        return SpickaNahodnej{Extended(i) * sin_k_(i * sub),
                              trunc32(Extended(y_i - krok) - Extended(i) * sin_S)};
    });
}

void Kresba::rastlina4(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina4";
    const std::int32_t H = vyska;
    if (H <= 0) return;
    sinusova_stonka(x0);
    for (std::int32_t i = 0; i < H; ++i) {
        const std::int32_t n = i + 1;
        const std::int32_t y_i = y0 + krok * i;
        const Extended P_n = stonka_[std::size_t(n)];
        const std::int32_t X_i = trunc32(stonka_[std::size_t(i)]);
        ciara(X_i, y_i, trunc32(P_n), y_i + krok);

        const Extended U1 = as_double(P_n + desat);
        const Extended U2 = as_double(P_n - desat);
        const Extended v = Extended(i) * sin_k_((H - i) * sub);
        const std::int32_t y_spicky = trunc32(Extended(y_i + krok) + v);
        ciara(X_i, y_i, trunc32(U1 + v), y_spicky);
        ciara(X_i, y_i, trunc32(U2 - v), y_spicky);
    }
}
