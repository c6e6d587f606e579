/*
 * Hands out the two fonts built into the program as spans over their static arrays, so nothing is
 * copied and the bytes stay valid as long as the program runs.
 */
#include "raster/fonts.h"

namespace platform {

// Generated at build time from fonts/*.ttf.
extern const unsigned char liberation_sans_regular[];
extern const std::size_t liberation_sans_regular_size;
extern const unsigned char liberation_sans_bold[];
extern const std::size_t liberation_sans_bold_size;

std::span<const unsigned char> liberation_sans_regular_data() {
    return {liberation_sans_regular, liberation_sans_regular_size};
}

std::span<const unsigned char> liberation_sans_bold_data() { return {liberation_sans_bold, liberation_sans_bold_size}; }

}  // namespace platform
