#pragma once
// TForm1's four sliders, whatever toolkit draws them: their captions and
// their one-step rule. The ranges and caption prefixes are the picture's
// table (picture/parameters.h).
#include <cstddef>
#include <cstdint>
#include <string>

namespace form {

// A slider's caption: its prefix and the value in decimal ("Výška: 10").
std::string caption(std::size_t parameter, std::int32_t value);
// The caption's word, for a screen reader: the prefix without its colon.
std::string parameter_name(std::size_t parameter);

// A slider limits a requested position (a step past an end, say) to its
// range; Picture::move_slider then does nothing when it is where it stands.
std::int32_t slider_limit(std::size_t parameter, std::int64_t requested);

}  // namespace form
