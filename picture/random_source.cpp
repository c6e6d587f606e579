#include "picture/random_source.h"

namespace orvenit {

void RandomSource::skip(std::uint64_t n) {
    count_ += n;
    // Compose the affine step s -> a*s + c with itself by squaring.
    std::uint64_t a = multiplier, c = 1;
    std::uint64_t total_a = 1, total_c = 0;
    while (n) {
        if (n & 1) {
            total_a *= a;
            total_c = total_c * a + c;
        }
        c = c * a + c;
        a *= a;
        n >>= 1;
    }
    state_ = state_ * total_a + total_c;
}

RandomSource& program_random_source() {
    static RandomSource source;
    return source;
}

std::int32_t nahodne(RandomSource& source, std::int32_t n) {
    if (n == 0) return 0;
    // The value is never negative, so the truncating remainder is g mod |n|.
    return static_cast<std::int32_t>(std::int64_t(source.next()) % std::int64_t(n));
}

std::int32_t nahodne(std::int32_t n) { return nahodne(program_random_source(), n); }

}  // namespace orvenit
