// The history of the pictures shown: steps, undo and redo, a press as one
// step, the limit; and that undo brings back the very pixels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Unit1/form/history.h"
#include "picture/picture.h"
#include "picture/picture_font.h"

using form::History;
using orvenit::Recipe;

namespace {

// Picture n of a case: told apart by where the random sequence stood.
Recipe picture(std::uint64_t n) { return Recipe{{10, 5, 2, 0}, n, n == 0}; }

// What a window does, one word each: "3" a picture drawn (recipe 3), "p" a
// press on a slider, "r" its release, "u" undo and "y" redo, each followed by
// drawing what they hand back, as a paste draws its recipe; "c" a press
// that goes on after its release (a held key's repeat); "s" the start
// from a recipe or a file, once its picture is drawn.
struct Case {
    const char* name;
    const char* script;
    std::uint64_t current;    // the picture shown at the end
    std::size_t back, ahead;  // undos and redos left
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HistoryRules : public testing::TestWithParam<Case> {};

TEST_P(HistoryRules, ShowThePictureBeforeOrAfterEachStep) {
    History history;
    std::istringstream words(GetParam().script);
    for (std::string word; words >> word;) {
        if (word == "p") {
            history.press();
        } else if (word == "r") {
            history.release();
        } else if (word == "c") {
            history.resume();
        } else if (word == "s") {
            history.start_here();
        } else if (word == "u" || word == "y") {
            const bool possible = word == "u" ? history.can_undo() : history.can_redo();
            const std::optional<Recipe> shown = word == "u" ? history.undo() : history.redo();
            ASSERT_EQ(shown.has_value(), possible) << word;
            if (shown) history.record(*shown);  // the window draws it, and tells the history
        } else {
            history.record(picture(std::stoull(word)));
        }
    }
    EXPECT_EQ(history.current(), picture(GetParam().current));
    std::size_t back = 0, ahead = 0;
    for (History h = history; h.undo();) ++back;
    for (History h = history; h.redo();) ++ahead;
    EXPECT_EQ(back, GetParam().back);
    EXPECT_EQ(ahead, GetParam().ahead);
    EXPECT_EQ(history.can_undo(), back > 0);
    EXPECT_EQ(history.can_redo(), ahead > 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, HistoryRules,
                         testing::Values(Case{"start_alone", "0", 0, 0, 0},
                                         Case{"each_picture_a_step", "0 1 2 3", 3, 3, 0},
                                         Case{"the_same_picture_again_is_no_step", "0 1 1 1", 1, 1, 0},
                                         Case{"undo_the_last_step", "0 1 2 3 u", 2, 2, 1},
                                         Case{"three_undos_reach_the_start", "0 1 2 3 u u u", 0, 0, 3},
                                         Case{"undo_past_the_start_stays_there", "0 1 2 3 u u u u u", 0, 0, 3},
                                         Case{"redo_goes_forward", "0 1 2 3 u u u y y", 2, 2, 1},
                                         Case{"redo_past_the_end_stays_there", "0 1 2 u y y y", 2, 2, 0},
                                         Case{"a_new_step_drops_what_lay_ahead", "0 1 2 3 u u 7", 7, 2, 0},
                                         Case{"redo_after_a_new_step_does_nothing", "0 1 2 3 u u 7 y", 7, 2, 0},
                                         Case{"a_press_is_one_step", "0 1 p 2 3 4 5 r", 5, 2, 0},
                                         Case{"a_press_undone_at_once", "0 1 p 2 3 4 5 r u", 1, 1, 1},
                                         Case{"a_press_that_draws_nothing_is_no_step", "0 1 p r", 1, 1, 0},
                                         Case{"a_press_back_where_it_began_is_no_step", "0 1 p 2 3 1 r", 1, 1, 0},
                                         Case{"presses_one_step_each", "0 p 1 2 r p 3 4 r", 4, 2, 0},
                                         Case{"pictures_after_a_release_are_steps", "0 p 1 2 r 3 4", 4, 3, 0},
                                         Case{"a_press_after_an_undo_drops_what_lay_ahead", "0 1 2 u p 5 6 r", 6, 2, 0},
                                         Case{"an_undo_during_a_press_ends_its_step", "0 p 1 2 u 3 4 r", 4, 1, 0},
                                         Case{"redo_during_a_press_ends_its_step", "0 1 u p y 3 4 r", 4, 2, 0},
                                         Case{"a_held_key_goes_on_past_a_repeat", "0 1 p 2 3 r c 4 5 r c 6 r", 6, 2, 0},
                                         Case{"a_resumed_press_that_had_not_stepped", "0 1 p r c 2 3 r", 3, 2, 0},
                                         Case{"a_picture_between_ends_the_press", "0 p 1 r 2 c 3 r", 3, 3, 0},
                                         Case{"an_undo_between_ends_the_press", "0 1 p 2 r u c 3 r", 3, 2, 0},
                                         Case{"a_start_from_a_recipe_has_nothing_before", "0 5 s", 5, 0, 0},
                                         Case{"steps_go_back_to_the_start_only", "0 5 s 6 7 u u u", 5, 0, 2},
                                         Case{"a_start_drops_what_lay_ahead", "0 1 2 u s", 1, 0, 0},
                                         Case{"a_start_before_any_picture_is_none", "s 3 4", 4, 1, 0}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HistoryLimit, KeepsTenThousandStepsAndDropsTheOldest) {
    History history;
    constexpr std::uint64_t pictures = History::default_limit + 50;
    for (std::uint64_t n = 0; n <= pictures; ++n) history.record(picture(n));
    EXPECT_GE(History::default_limit, 10000u);
    EXPECT_EQ(history.steps(), History::default_limit);
    std::size_t undone = 0;
    while (history.undo()) ++undone;
    EXPECT_EQ(undone, History::default_limit);
    // The oldest fifty are gone; the oldest kept is where undo stops.
    EXPECT_EQ(history.current(), picture(50));
    std::size_t redone = 0;
    while (history.redo()) ++redone;
    EXPECT_EQ(redone, History::default_limit);
    EXPECT_EQ(history.current(), picture(pictures));
}

TEST(HistoryLimit, AStepPastASmallLimitDropsTheOldest) {
    History history(2);
    for (std::uint64_t n : {0, 1, 2, 3}) history.record(picture(n));
    EXPECT_EQ(history.steps(), 2u);
    history.undo();
    EXPECT_EQ(history.undo(), picture(1));
    EXPECT_FALSE(history.undo());
}

// The recipes the history keeps are whole pictures: Right, F5, F5 and an
// undo give the very pixels of Right, F5; three undos the first picture with
// its black frame.
TEST(HistoryPixels, UndoDrawsExactlyThePictureBeforeTheStep) {
    orvenit::RandomSource source;
    orvenit::Picture window(orvenit::picture_font(), source, platform::clBlack);
    History history;
    window.on_picture = [&] { history.record(window.recipe()); };
    window.kresli();
    const platform::Bitmap first = window.bitmap();
    window.move_slider(0, window.vyska + 1);
    window.kresli();
    const platform::Bitmap after_right_f5 = window.bitmap();
    window.kresli();
    const platform::Bitmap after_right_f5_f5 = window.bitmap();
    ASSERT_NE(after_right_f5, after_right_f5_f5);

    window.draw(*history.undo());
    EXPECT_EQ(window.bitmap(), after_right_f5);
    window.draw(*history.undo());
    window.draw(*history.undo());
    EXPECT_EQ(window.bitmap(), first);
    EXPECT_EQ(window.bitmap().pixel(0, 0), platform::clBlack);
    EXPECT_FALSE(history.can_undo());
    window.draw(*history.redo());
    window.draw(*history.redo());
    window.draw(*history.redo());
    EXPECT_EQ(window.bitmap(), after_right_f5_f5);
    EXPECT_FALSE(history.can_redo());
}

}  // namespace
