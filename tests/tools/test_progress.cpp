// The progress line's wait and its durations.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/progress.h"

namespace {

using orvenit::Progress;

// nullptr unsets.
void set_delay(const char* value) {
#ifdef _WIN32
    _putenv_s("ORVENIT_PROGRESS_DELAY", value ? value : "");
#else
    if (value == nullptr) {
        ::unsetenv("ORVENIT_PROGRESS_DELAY");
    } else {
        ::setenv("ORVENIT_PROGRESS_DELAY", value, 1);
    }
#endif
}

// The wait before a progress line can be set, and anything but whole
// seconds leaves the usual second.
TEST(Progress, DelayComesFromTheEnvironment) {
    struct Case {
        const char* value;  // nullptr: unset
        long seconds;
    } const cases[] = {
        {nullptr, 1}, {"0", 0}, {"5", 5}, {"", 1}, {"-1", 1}, {"2s", 1}, {" 3", 1}, {"99999999999", 1},
    };
    for (const Case& c : cases) {
        set_delay(c.value);
        EXPECT_EQ(Progress::delay_from_environment().count(), c.seconds) << (c.value ? c.value : "unset");
    }
    set_delay(nullptr);
}

TEST(Progress, DurationsReadAsAPersonSaysThem) {
    struct Case {
        long seconds;
        const char* text;
    } const cases[] = {{0, "0 s"},          {59, "59 s"},        {60, "1 min 0 s"},
                       {112, "1 min 52 s"}, {3600, "1 h 0 min"}, {7322, "2 h 2 min"}};
    for (const Case& c : cases) EXPECT_EQ(orvenit::duration_text(std::chrono::seconds(c.seconds)), c.text);
}

}  // namespace
