#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace orvenit {

// One self-updating line on a terminal for a long job:
//   orvenit-render: 12000 of 82208 rows, about 1 min 52 s left
// It appears once the job has run for a while (a second unless
// ORVENIT_PROGRESS_DELAY says how many seconds; a shorter job shows
// nothing), is redrawn a few times a second and is cleared when the job ends
// or is dropped, so that a message after it starts on a clean line.
class Progress {
public:
    // shown: whether a line may appear at all (standard error is a terminal
    // and --quiet was not given); unit: what is counted, plural.
    Progress(std::FILE* terminal, bool shown, std::string unit, std::uint64_t total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void advance(std::uint64_t count = 1);
    void clear();

    // Whether standard error is a terminal, where a progress line belongs.
    static bool standard_error_is_terminal();

    // How long a job runs before its line appears: ORVENIT_PROGRESS_DELAY
    // whole seconds (as git's GIT_PROGRESS_DELAY), one second if it is unset
    // or not a number.
    static std::chrono::seconds delay_from_environment();

private:
    void draw(std::chrono::steady_clock::time_point now);

    std::FILE* terminal_;
    bool shown_;
    std::string unit_;
    std::uint64_t total_, done_ = 0;
    std::chrono::steady_clock::time_point start_, next_draw_;
    std::size_t drawn_width_ = 0;  // of the line on the terminal now
};

// "1 min 52 s", "9 s"
std::string duration_text(std::chrono::seconds time);

}  // namespace orvenit
