// The five plant generators. Each draws vyska segments from the foot
// upwards: the stem segment, then the first branch, then the second, all
// three starting at the segment's foot.
#include "picture/picture.h"

namespace orvenit {

namespace {

constexpr std::int32_t step = 7;  // height of one stem segment
constexpr Extended ten = 10;      // branch length factor, exact

// Where a segment's two branches end, before truncation, and what placed them.
struct BranchTips {
    Extended base1, base2;  // the branch bases, held as doubles
    Extended x1, x2, y;
    bool draws = false;  // the bases come from the random sequence:
    std::int32_t bound = 0, r1 = 0, r2 = 0;
};

}  // namespace

template <typename Branches>
void Picture::segments(std::int32_t y0, Branches branches) {
    for (std::int32_t i = 0; i < vyska; ++i) {
        const std::int32_t y_i = y0 + step * i;
        const Extended P_i = stem_[std::size_t(i)], P_n = stem_[std::size_t(i + 1)];
        const std::int32_t X_i = trunc32(P_i), X_n = trunc32(P_n);
        if (on_drawing)
            tell({StepPart::stem,
                  plant_,
                  i,
                  vyska,
                  X_i,
                  y_i,
                  X_n,
                  y_i + step,
                  canvas_.pen.color,
                  {P_i, P_n, 0, P_n, Extended(y_i + step), false, 0, 0}});
        ciara(X_i, y_i, X_n, y_i + step);
        const BranchTips tips = branches(i, y_i);
        const std::int32_t x1 = trunc32(tips.x1), x2 = trunc32(tips.x2), y = trunc32(tips.y);
        if (on_drawing)
            tell({StepPart::first_branch,
                  plant_,
                  i,
                  vyska,
                  X_i,
                  y_i,
                  x1,
                  y,
                  canvas_.pen.color,
                  {P_i, P_n, tips.base1, tips.x1, tips.y, tips.draws, tips.bound, tips.r1}});
        ciara(X_i, y_i, x1, y);
        if (on_drawing)
            tell({StepPart::second_branch,
                  plant_,
                  i,
                  vyska,
                  X_i,
                  y_i,
                  x2,
                  y,
                  canvas_.pen.color,
                  {P_i, P_n, tips.base2, tips.x2, tips.y, tips.draws, tips.bound, tips.r2}});
        ciara(X_i, y_i, x2, y);
    }
}

void Picture::rastlina1(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina1";
    wave_plant(x0, y0, ten);
}

void Picture::rastlina2(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina2";
    wave_plant(x0, y0, 0);
}

void Picture::wave_plant(std::int32_t x0, std::int32_t y0, Extended spread) {
    const std::int32_t H = vyska;
    if (H <= 0) return;

    // P(j) = x0 + L * sin(cos(j) * (D * k)).
    stem_.resize(std::size_t(H) + 1);
    for (std::int32_t j = 0; j <= H; ++j) stem_[std::size_t(j)] = Extended(x0) + Extended(linearita) * wave_(j, dlzka);

    // The tips stand the same height above every segment's top.
    const Extended rise = ten * sin_k_(sub);

    segments(y0, [&](std::int32_t i, std::int32_t y_i) {
        // Branch bases start from the untruncated top of the segment.
        const Extended P_n = stem_[std::size_t(i + 1)];
        const Extended T1 = as_double(P_n + spread);
        const Extended T2 = as_double(P_n - spread);
        const Extended shift = ten * sin_k_(i * sub);
        return BranchTips{T1, T2, T1 + shift, T2 - shift, Extended(y_i + step) + rise};
    });
}

void Picture::sine_stem(std::int32_t x0) {
    // P(j) = x0 + L * sin(D * j * k), the angle growing by D degrees a segment.
    stem_.resize(std::size_t(vyska) + 1);
    for (std::int32_t j = 0; j <= vyska; ++j)
        stem_[std::size_t(j)] = Extended(x0) + Extended(linearita) * sin_k_(dlzka * j);
}

template <typename Tips>
void Picture::random_plant(std::int32_t x0, std::int32_t y0, Tips tips) {
    const std::int32_t H = vyska;
    if (H <= 0) return;
    sine_stem(x0);
    const Extended sin_S = sin_k_(sub);

    // A branch base lies at a random angle r * H degrees of the stem's sway.
    const auto base = [&](std::int32_t r) { return as_double(Extended(x0) + Extended(linearita) * sin_k_(r * H)); };

    segments(y0, [&](std::int32_t i, std::int32_t y_i) {
        const std::int32_t n = i + 1;
        const auto [shift, tip_y] = tips(i, y_i, sin_S);
        // The first branch's base is drawn from the sequence before the second's.
        const std::int32_t bound = n * dlzka;
        const std::int32_t r1 = nahodne(source_, bound);
        const std::int32_t r2 = nahodne(source_, bound);
        const Extended T1 = base(r1), T2 = base(r2);
        return BranchTips{T1, T2, T1 + shift, T2 - shift, tip_y, true, bound, r1, r2};
    });
}

struct RandomPlantTip {
    Extended shift;
    Extended y;
};

void Picture::rastlina3(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina3";
    random_plant(x0, y0, [this](std::int32_t i, std::int32_t y_i, Extended sin_S) {
        return RandomPlantTip{ten * sin_k_(i * sub), Extended(y_i + step) + ten * sin_S};
    });
}

void Picture::strom1(std::int32_t x0, std::int32_t y0) {
    generator_ = "strom1";
    // The branches hang down from the foot, further in higher segments.
    random_plant(x0, y0, [this](std::int32_t i, std::int32_t y_i, Extended sin_S) {
        return RandomPlantTip{Extended(i) * sin_k_(i * sub), Extended(y_i - step) - Extended(i) * sin_S};
    });
}

void Picture::rastlina4(std::int32_t x0, std::int32_t y0) {
    generator_ = "rastlina4";
    const std::int32_t H = vyska;
    if (H <= 0) return;
    sine_stem(x0);
    segments(y0, [&](std::int32_t i, std::int32_t y_i) {
        const Extended P_n = stem_[std::size_t(i + 1)];
        const Extended U1 = as_double(P_n + ten);
        const Extended U2 = as_double(P_n - ten);
        const Extended v = Extended(i) * sin_k_((H - i) * sub);
        return BranchTips{U1, U2, U1 + v, U2 - v, Extended(y_i + step) + v};
    });
}

}  // namespace orvenit
