#pragma once
// Undo and redo: every picture the window showed, each by its recipe, so that
// going back shows exactly that picture again (its values, its random
// branches, the first picture's black frame). No toolkit: each window tells
// the history of every picture it draws and of presses on its sliders, and
// shows what undo and redo hand back as a pasted recipe is shown.
#include <cstddef>
#include <deque>
#include <optional>

#include "picture/recipe.h"

namespace form {

class History {
public:
    // Steps kept; beyond them the oldest go first. A recipe is a few dozen
    // bytes, so this many cost well under a megabyte.
    static constexpr std::size_t default_limit = 10000;

    explicit History(std::size_t limit = default_limit);

    // A picture is now shown. The first one recorded is the start; each
    // later one that differs from the current picture is one step to it,
    // and the steps an undo left ahead are dropped. The current picture
    // again (the picture undo or redo handed back, once drawn) is no step.
    // While a press is held, every picture after the first of the press
    // only replaces the end of that press's one step.
    void record(const orvenit::Recipe& shown);

    // The current picture becomes the start, with nothing to undo or redo:
    // the picture a person starts from (a recipe or a file on the command
    // line) is where the history begins.
    void start_here();

    // A press on a slider (a mouse button held on its arrow, track or thumb,
    // or a key held down, from its first press to its release) began or
    // ended: however many pictures it draws, it is one step.
    void press();
    void release();
    // The press the last release ended goes on, as if never released: a
    // held key's repeat that a window learns of only as a release and a
    // press. Its pictures go on replacing its one step; after any other
    // picture, undo or redo in between it is a new press.
    void resume();

    bool can_undo() const { return at_ > 0; }
    bool can_redo() const { return at_ + 1 < shown_.size(); }
    // The picture before the current one, now current; none at the start.
    std::optional<orvenit::Recipe> undo();
    // The picture after the current one, now current; none at the end.
    std::optional<orvenit::Recipe> redo();

    // The current picture; none before the first record.
    std::optional<orvenit::Recipe> current() const;
    // Steps kept, back and ahead of the current picture together.
    std::size_t steps() const { return shown_.empty() ? 0 : shown_.size() - 1; }

private:
    std::size_t limit_;
    std::deque<orvenit::Recipe> shown_;
    std::size_t at_ = 0;          // the current picture's place in shown_
    bool pressed_ = false;        // a press is held
    bool press_stepped_ = false;  // and has made its step, at shown_[at_]
    bool resumable_ = false;      // the press just released had made its step
};

}  // namespace form
