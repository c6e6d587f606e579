#include "raster/inflate.h"

namespace platform {

// The page's build has no zlib.
Inflated inflate_bounded(std::span<const unsigned char>, std::size_t) { return {}; }

}  // namespace platform
