#pragma once
#include <vector>

#include "platform/bitmap.h"

namespace platform {

// The frames as one looping animated GIF, complete in memory. Every frame has
// the same size; each is magnified scale times by repeating pixels; delay_cs is
// the time each frame stays, in hundredths of a second (GIF's unit).
// The colours are kept exactly: one global palette of every colour the frames
// use (at most 256, else std::invalid_argument naming the count).
// Other bad arguments throw std::invalid_argument; a failure inside giflib
// throws std::runtime_error with its reason.
std::vector<unsigned char> encode_gif(const std::vector<const Bitmap*>& frames, int scale, int delay_cs);

}  // namespace platform
