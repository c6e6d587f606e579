/*
 * Keeps the pictures in one row with a position in it: undo and redo only move the position, while
 * a new picture drops whatever lies after it. While press_stepped_ is set, the current picture is
 * the last in the row and has another before it, which is what lets record replace it or take it
 * away.
 */
#include "Unit1/form/history.h"

#include <algorithm>

namespace form {

History::History(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

void History::record(const orvenit::Recipe& shown) {
    if (shown_.empty()) {
        shown_.push_back(shown);
        return;
    }
    // Returns before resumable_ is cleared, so redrawing the same picture between a release and
    // resume does not split the press in two.
    if (shown == shown_[at_]) return;
    resumable_ = false;
    if (press_stepped_) {
        // A press that comes back to where it began has made no step.
        if (shown == shown_[at_ - 1]) {
            shown_.pop_back();
            --at_;
            press_stepped_ = false;
            return;
        }
        shown_[at_] = shown;
        return;
    }
    shown_.erase(shown_.begin() + std::ptrdiff_t(at_) + 1, shown_.end());
    shown_.push_back(shown);
    // limit_ steps need limit_ + 1 pictures: with a limit of 2, a fourth picture pushes the first
    // out.
    if (shown_.size() > limit_ + 1) shown_.pop_front();
    at_ = shown_.size() - 1;
    press_stepped_ = pressed_;
}

void History::start_here() {
    if (shown_.empty()) return;
    // The tail goes first, while at_ still counts from the old front.
    shown_.erase(shown_.begin() + std::ptrdiff_t(at_) + 1, shown_.end());
    shown_.erase(shown_.begin(), shown_.begin() + std::ptrdiff_t(at_));
    at_ = 0;
    press_stepped_ = resumable_ = false;
}

void History::press() {
    pressed_ = true;
    press_stepped_ = false;
    resumable_ = false;
}

void History::release() {
    resumable_ = press_stepped_;
    pressed_ = false;
    press_stepped_ = false;
}

void History::resume() {
    pressed_ = true;
    press_stepped_ = resumable_;
    resumable_ = false;
}

std::optional<orvenit::Recipe> History::undo() {
    // Whatever the press draws next is a step of its own.
    press_stepped_ = resumable_ = false;
    if (!can_undo()) return std::nullopt;
    return shown_[--at_];
}

std::optional<orvenit::Recipe> History::redo() {
    press_stepped_ = resumable_ = false;
    if (!can_redo()) return std::nullopt;
    return shown_[++at_];
}

std::optional<orvenit::Recipe> History::current() const {
    if (shown_.empty()) return std::nullopt;
    return shown_[at_];
}

}  // namespace form
