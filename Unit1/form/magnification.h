#pragma once
// Magnifying the picture, whatever toolkit shows it: the rule, its keys and
// texts, and the name the choice is remembered under.
#include <optional>
#include <string>

#include "Unit1/form/actions.h"

#include "Unit1/form/layout.h"

namespace form {

// Whole magnifications only, each pixel an exact block, the picture at the
// top-left of its place. Those offered are 1 to the largest whose picture
// fits inside the picture's frame (Bevel1's box).
int largest_magnification(const Scale& scale);
// Without a remembered choice the picture starts at the frame's size ("Na
// veľkosť rámu"): the largest whole magnification that fits the frame, so
// that a dense screen shows it filling the frame (1 up to 144 dpi, 2 at 192).
int start_magnification(const Scale& scale);
// The logo's, by whole steps too: the largest that fits its control.
int logo_magnification(const Scale& scale);
// The magnification shown for a remembered choice (0 for none): the choice
// when it fits, the largest that fits when it no longer does.
int shown_magnification(const Scale& scale, int remembered);
// Where the picture control stands at a magnification: its own box while the
// picture fits in it, otherwise the frame's box, at whose top-left the
// picture then lies.
Box picture_place(const Scale& scale, int magnification);
// The keys' steps: one larger (to the largest that fits at most), one
// smaller (to 1 at least), back to 1.
enum class MagnificationStep { larger, smaller, original };
int stepped_magnification(int current, MagnificationStep step, int largest);
// Whether a step changes the magnification shown; where it cannot, its menu
// item is disabled and its key does nothing, the remembered choice included.
bool step_changes(int current, MagnificationStep step, int largest);
// The step an action takes; none for one that is no step.
std::optional<MagnificationStep> magnification_step(Action action);
// A magnification's menu text: "×2".
std::string magnification_text(int magnification);
// The name under which the choice is remembered for the next start.
inline constexpr const char* magnification_setting = "magnification";
// Far beyond any screen: a larger remembered value is someone else's writing.
inline constexpr int largest_remembered_magnification = 64;

}  // namespace form
