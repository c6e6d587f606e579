#pragma once
// The font the programs carry inside them: Liberation Sans (SIL Open Font
// License, fonts/LICENSE), so that nothing depends on the fonts installed.
#include <cstddef>
#include <span>

namespace platform {

std::span<const unsigned char> liberation_sans_regular_data();
std::span<const unsigned char> liberation_sans_bold_data();

}  // namespace platform
