#include "raster/line_steps.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Rounded down, for denom > 0.
std::int64_t floor_div(__int128 num, std::int64_t denom) {
    std::int64_t q = std::int64_t(num / denom);
    if (num % denom < 0) --q;
    return q;
}

}  // namespace

std::optional<LineSteps> visible_steps(int x1, int y1, int x2, int y2, int width, int height) {
    const std::int64_t dx = std::int64_t(x2) - x1, dy = std::int64_t(y2) - y1;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = x_major ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0) return std::nullopt;
    const std::int64_t major0 = x_major ? x1 : y1, minor0 = x_major ? y1 : x1;
    const std::int64_t dir = (x_major ? dx : dy) > 0 ? 1 : -1;
    const std::int64_t dminor = x_major ? dy : dx;
    const std::int64_t major_size = x_major ? width : height, minor_size = x_major ? height : width;

    // The steps whose major coordinate is inside, as Canvas::line_clipped finds them.
    std::int64_t first = 0, last = steps - 1;
    if (dir > 0) {
        first = std::max<std::int64_t>(first, -major0);
        last = std::min<std::int64_t>(last, major_size - 1 - major0);
    } else {
        first = std::max<std::int64_t>(first, major0 - (major_size - 1));
        last = std::min<std::int64_t>(last, major0);
    }
    if (first > last) return std::nullopt;

    const auto minor = [&](std::int64_t t) { return minor0 + floor_div(__int128(2) * t * dminor + steps, 2 * steps); };
    const auto inside = [&](std::int64_t t) {
        const std::int64_t m = minor(t);
        return m >= 0 && m < minor_size;
    };
    // The minor coordinate moves one way, so the steps inside are one run:
    // before it they lie on one side, after it on the other.
    const auto before_run = [&](std::int64_t t) { return dminor >= 0 ? minor(t) < 0 : minor(t) >= minor_size; };
    std::int64_t lo = first, hi = last + 1;  // the first step not before the run
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (before_run(mid)) lo = mid + 1;
        else hi = mid;
    }
    if (lo > last || !inside(lo)) return std::nullopt;
    first = lo;
    hi = last;  // the last step inside
    while (lo < hi) {
        const std::int64_t mid = hi - (hi - lo) / 2;
        if (inside(mid)) lo = mid;
        else hi = mid - 1;
    }
    return LineSteps{steps, first, lo};
}

StepPoint step_point(int x1, int y1, int x2, int y2, std::int64_t steps, std::int64_t t) {
    const std::int64_t dx = std::int64_t(x2) - x1, dy = std::int64_t(y2) - y1;
    return {x1 * steps + t * dx, y1 * steps + t * dy};
}

}  // namespace platform
