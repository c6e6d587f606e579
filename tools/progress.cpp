/*
 * Keeps a count of finished work and turns it, with the time since construction, into a single
 * terminal line with an estimate of what is left. The job calls advance, which draws only once
 * next_draw_ has passed; draw then sets the next moment. drawn_width_ is shared by draw and clear
 * and is 0 whenever nothing stands on the terminal.
 */
#include "tools/progress.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orvenit {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto redraw_every = std::chrono::milliseconds(200);

}  // namespace

// Rounds down and gives at most two units: 3725 s is 3725 / 3600 = 1 h and 62 % 60 = 2 min,
// without the 5 s.
std::string duration_text(std::chrono::seconds time) {
    const auto s = time.count();
    if (s < 60) return std::to_string(s) + " s";
    if (s < 3600) return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
    return std::to_string(s / 3600) + " h " + std::to_string(s / 60 % 60) + " min";
}

bool Progress::standard_error_is_terminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr));
#else
    return ::isatty(STDERR_FILENO) == 1;
#endif
}

std::chrono::seconds Progress::delay_from_environment() {
    constexpr std::chrono::seconds usual(1);
    const char* text = std::getenv("ORVENIT_PROGRESS_DELAY");
    if (text == nullptr) return usual;
    const std::string_view digits(text);
    std::uint32_t seconds = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The whole text must be a number, so "2s" or an overflowing value gives the usual second,
    // while "0" is accepted and lets the first advance draw.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return usual;
    return std::chrono::seconds(seconds);
}

Progress::Progress(std::FILE* terminal, bool shown, std::string unit, std::uint64_t total)
    : terminal_(terminal),
      shown_(shown),
      unit_(std::move(unit)),
      total_(total),
      start_(Clock::now()),
      next_draw_(start_ + delay_from_environment()) {}

Progress::~Progress() { clear(); }

void Progress::advance(std::uint64_t count) {
    done_ += count;
    if (!shown_) return;
    const auto now = Clock::now();
    if (now >= next_draw_) draw(now);
}

void Progress::draw(Clock::time_point now) {
    next_draw_ = now + redraw_every;
    const auto elapsed = std::chrono::duration<double>(now - start_).count();
    std::string line = "orvenit-render: " + std::to_string(done_) + " of " + std::to_string(total_) + " " + unit_;
    // Keeps the division from a zero count and the unsigned subtraction from wrapping. With 12000
    // of 82208 done in 19.2 s, left is 19.2 * 70208 / 12000, about 112 s.
    if (done_ > 0 && done_ < total_) {
        const double left = elapsed * double(total_ - done_) / double(done_);
        line += ", about " + duration_text(std::chrono::seconds(std::int64_t(left + 0.5))) + " left";
    }
    // Spaces, not a terminal's erase sequence, so that any terminal shows
    // the shorter line whole and nothing of the longer one before.
    const std::size_t width = line.size();
    if (width < drawn_width_) line.append(drawn_width_ - width, ' ');
    std::fprintf(terminal_, "\r%s", line.c_str());
    std::fflush(terminal_);
    drawn_width_ = width;
}

void Progress::clear() {
    if (drawn_width_ == 0) return;
    std::fprintf(terminal_, "\r%s\r", std::string(drawn_width_, ' ').c_str());
    std::fflush(terminal_);
    drawn_width_ = 0;
}

}  // namespace orvenit
