/*
 * Keeps a position in the drawing of one picture, from 0 (no step yet) to count(), and moves it by
 * step, segment or plant. The constructor collects the segment and plant ends once, and the jumps
 * search those lists. The current step, the marked point and the texts are all worked out from
 * step_ when asked for, so a move has nothing else to update.
 */
#include "Unit1/form/growth_view.h"

#include <algorithm>
#include <iterator>

#include "Unit1/form/growth_texts.h"
#include "Unit1/form/language.h"
#include "picture/picture.h"

namespace form {

const char* growth_texts::step_of(unsigned long long count) {
    // "zo" before a number whose first word begins with s, š, z or ž: sto,
    // štyri, šesť, sedem and the tens and hundreds made of them. The counts
    // here stay below a thousand.
    const auto sibilant = [](unsigned long long digit) { return digit == 4 || digit == 6 || digit == 7; };
    // Only the leading digit decides, except from 10 to 19, where the whole number does: 162 gives
    // "zo", 250 "z", 65 "zo", 15 "z".
    bool s_sound = false;
    if (count >= 1000) s_sound = false;
    else if (count >= 100) s_sound = count / 100 == 1 || sibilant(count / 100);
    else if (count >= 20) s_sound = sibilant(count / 10);
    else if (count >= 10) s_sound = count == 14 || count == 16 || count == 17;
    else s_sound = sibilant(count);
    return s_sound ? "zo" : "z";
}

int growth_interval_ms(int speed_index) {
    const int last = int(std::size(growth_speeds)) - 1;
    // An index outside the table takes the nearest speed. The entries are divisors and must not be
    // zero.
    return 1000 / growth_speeds[std::clamp(speed_index, 0, last)];
}

// Both lists are computed from construction_, so the class must declare it before them: members
// are initialised in declaration order, whatever the order written here.
GrowthView::GrowthView(const orvenit::Recipe& picture, const platform::GlyphSource& font, platform::Color text_color)
    : construction_(picture, font, text_color),
      segment_ends_(construction_.frame_ends(orvenit::GrowthFrames::segments)),
      plant_ends_(construction_.frame_ends(orvenit::GrowthFrames::plants)) {}

// step_ counts from 1 and the steps from 0, hence the - 1; at position 0 there is no step and the
// result is null.
const orvenit::DrawingStep* GrowthView::current() const { return step_ ? &construction_.steps()[step_ - 1] : nullptr; }

// The one upper limit for all jumps, so go may ask for a step past the end.
void GrowthView::go_to(std::size_t step) { step_ = std::min(step, count()); }

void GrowthView::go(GrowthMove move) {
    // The next end of a segment or plant after the step, or the last before it.
    const auto forward = [&](const std::vector<std::size_t>& ends) {
        // Strictly after, so standing on an end still moves on: with ends 5, 9 and 14, step 9 goes
        // to 14. The list must be ascending.
        const auto next = std::upper_bound(ends.begin(), ends.end(), step_);
        return next == ends.end() ? count() : *next;
    };
    const auto back = [&](const std::vector<std::size_t>& ends) {
        // Finds the first end not before the step; the one ahead of it is strictly earlier. With
        // ends 5, 9 and 14, step 9 goes to 5 and step 10 to 9.
        const auto at = std::lower_bound(ends.begin(), ends.end(), step_);
        return at == ends.begin() ? std::size_t(0) : *std::prev(at);
    };
    switch (move) {
        // The test matters because step_ is unsigned: 0 - 1 would wrap to a huge number, which
        // go_to would turn into the end.
        case GrowthMove::back: go_to(step_ ? step_ - 1 : 0); return;
        case GrowthMove::forward: go_to(step_ + 1); return;
        case GrowthMove::segment_back: go_to(back(segment_ends_)); return;
        case GrowthMove::segment_forward: go_to(forward(segment_ends_)); return;
        case GrowthMove::plant_back: go_to(back(plant_ends_)); return;
        case GrowthMove::plant_forward: go_to(forward(plant_ends_)); return;
        case GrowthMove::start: go_to(0); return;
        case GrowthMove::end: go_to(count()); return;
    }
}

bool GrowthView::advance() {
    if (step_ >= count()) return false;
    ++step_;
    return true;
}

std::optional<GrowthView::Point> GrowthView::marked_point() const {
    const orvenit::DrawingStep* s = current();
    if (!s || s->part == orvenit::StepPart::clearing) return std::nullopt;
    // Plant lines measure y upwards from zem_y and x from stred_x, so a y2 of 10 is marked at
    // zem_y - 10. Other steps are used as they stand.
    if (orvenit::is_plant_line(s->part)) return Point{orvenit::stred_x + s->x2, orvenit::zem_y - s->y2};
    return Point{s->x2, s->y2};
}

orvenit::StepText GrowthView::text() const {
    // Only Slovak needs a word that depends on the count; other languages take a fixed one from
    // the catalogue.
    const char* of = language() == slovak ? growth_texts::step_of(count()) : form::text(Text::growth_of);
    const std::string counted = std::string(form::text(Text::growth_step)) + " " + std::to_string(step_) + " " + of +
                                " " + std::to_string(count());
    const orvenit::DrawingStep* s = current();
    // With no step there are no numbers, which leaves description() at a single line.
    if (!s) return {counted + ": " + form::text(Text::growth_empty), {}};
    orvenit::StepText t = orvenit::step_text(*s);
    t.what = counted + ": " + t.what;
    return t;
}

std::string GrowthView::description() const {
    const orvenit::StepText t = text();
    return t.numbers.empty() ? t.what : t.what + "\n" + t.numbers;
}

}  // namespace form
