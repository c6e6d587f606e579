#pragma once
// What TForm1 does, whatever toolkit draws its controls: the captions, the
// sliders' one-step rule, the density rule, the actions with their keys and
// texts, and the texts of the error boxes. The Qt and the Win32 windows are
// thin layers over it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture.h"
#include "picture/recipe.h"

namespace form {

// A slider's caption: its prefix and the value in decimal ("Výška: 10").
std::string caption(std::size_t parameter, std::int32_t value);
// The caption's word, for a screen reader: the prefix without its colon.
std::string parameter_name(std::size_t parameter);

// A slider limits a requested position (a step past an end, say) to its
// range; Picture::move_slider then does nothing when it is where it stands.
std::int32_t slider_limit(std::size_t parameter, std::int64_t requested);

// The density rule, as designed at 96 pixels per inch with a text height of
// 13: the form font's character height (11 pixels) is multiplied by density /
// 96; if the font's text height (ascent + descent) then differs from 13,
// every control's position and size and the client area are scaled by text
// height / 13. The window itself stays where it is placed.
struct Scale {
    static constexpr int designed_text_height = 13;
    int font_height = 11;  // character height of the form font, in pixels
    int text_height = 13;  // its ascent + descent, as the platform's font engine measures it

    int operator()(int v) const;
    bool changes() const { return text_height != designed_text_height; }
};
// Windows' MulDiv: a * b / c rounded half away from zero.
int mul_div(int a, int b, int c);
int font_height_for_density(int dots_per_inch);

// The designed places of the controls (left, top, width, height at 96 pixels
// per inch); left and top are scaled, and so are right and bottom, so that
// neighbouring controls stay neighbours.
struct Box {
    int left, top, width, height;
    bool operator==(const Box&) const = default;
};
Box scaled(const Scale& scale, const Box& box);
inline constexpr Box client_area{0, 0, 396, 295};
inline constexpr Box bevel_box{0, 25, 266, 266};
inline constexpr Box picture_box{5, 30, 256, 256};
inline constexpr Box logo_box{300, 225, 66, 66};
inline constexpr int slider_left = 275, slider_width = 116, slider_height = 16;
inline constexpr int slider_tops[] = {50, 90, 135, 175};
inline constexpr int label_height = 13;
struct LabelPlace {
    int left, top;
};
// Label1 (the maker's mark), Label2 (the title) and the four captions Label3..Label6.
inline constexpr LabelPlace mark_place{300, 205};
inline constexpr LabelPlace title_place{5, 5};
inline constexpr LabelPlace caption_places[] = {{275, 30}, {275, 75}, {275, 115}, {275, 160}};
inline constexpr const char* title_text = "Tvorba rastlín pomocou L-systémov";
inline constexpr const char* picture_name = "Obrázok rastlín";
inline constexpr int window_left = 269, window_top = 126;

// Magnifying the picture. Whole magnifications only, each pixel an exact
// block, the picture at the top-left of its place. Those offered are 1 to the
// largest whose picture fits inside the picture's frame (Bevel1's box).
int largest_magnification(const Scale& scale);
// Without a remembered choice the picture starts as designed: at the largest
// whole magnification the picture control's own box holds (1 below a factor
// of 2).
int start_magnification(const Scale& scale);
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
struct MagnificationKey {
    MagnificationStep step;
    const char* text;
    const char* key;
};
inline constexpr const char* magnification_menu = "Zväčšenie";
inline constexpr const char* fit_to_frame = "Na veľkosť rámu";
inline constexpr MagnificationKey magnification_keys[] = {
    {MagnificationStep::larger, "Zväčšiť", "Ctrl++"},
    {MagnificationStep::smaller, "Zmenšiť", "Ctrl+-"},
    {MagnificationStep::original, "×1", "Ctrl+0"},
};
// A magnification's menu text: "×2".
std::string magnification_text(int magnification);
// The name under which the choice is remembered for the next start.
inline constexpr const char* magnification_setting = "magnification";
// Far beyond any screen: a larger remembered value is someone else's writing.
inline constexpr int largest_remembered_magnification = 64;

// The window's caption: "Orvenit / " and the maker's mark.
std::string window_title();

// The window's commands, with their keys and menu texts, in Action's order.
enum class Action { new_variation, copy, paste, save };
struct ActionText {
    Action action;
    const char* text;
    const char* key;
};
inline constexpr ActionText actions[] = {
    {Action::new_variation, "Nová variácia", "F5"},
    {Action::copy, "Kopírovať obrázok a recept", "Ctrl+C"},
    {Action::paste, "Vložiť recept", "Ctrl+V"},
    {Action::save, "Uložiť obrázok…", "Ctrl+S"},
};

// The recipe a pasted text holds; throws std::runtime_error with the error
// box's text when it holds none.
orvenit::Recipe recipe_from_clipboard(std::string_view text);

// Saving: the formats offered, the first name suggested, the file's bytes.
struct SaveFormat {
    const char* filter;     // as the dialog lists it
    const char* pattern;    // the names it shows
    const char* extension;  // without the dot
    int magnification;      // 0 for SVG
};
inline constexpr SaveFormat save_formats[] = {
    {"PNG ×1 (*.png)", "*.png", "png", 1}, {"PNG ×2 (*.png)", "*.png", "png", 2}, {"PNG ×4 (*.png)", "*.png", "png", 4},
    {"PNG ×8 (*.png)", "*.png", "png", 8}, {"SVG (*.svg)", "*.svg", "svg", 0},
};
inline constexpr const char* save_title = "Uložiť obrázok";
inline constexpr const char* suggested_file_name = "rastliny.png";
// The path with the format's extension added unless it ends in it already
// (in any case).
std::string with_extension(const std::string& path, const SaveFormat& format);
// The picture as a PNG file magnified that many times, carrying its recipe,
// as Ctrl+S saves it and Ctrl+C puts it on the clipboard.
std::vector<unsigned char> picture_png(const orvenit::Picture& picture, int magnification);
// The picture as a PNG magnified that many times, or for 0 as an SVG, written
// whole to path (UTF-8) or not at all; throws std::runtime_error naming the
// path and the system's reason.
void save_picture(const orvenit::Picture& picture, const std::string& path, int magnification);

// The text an error box shows for a message: one line, its control,
// reordering and invisible characters escaped as platform::quoted escapes
// them (whatever it echoes unquoted), and a full stop added when the last
// character sorts after '.'.
std::string error_text(const std::string& message);
inline constexpr const char* unknown_failure = "Unexpected failure of an unknown kind";
inline constexpr const char* unknown_start_failure = "Unexpected failure while starting";
inline constexpr const char* bad_argument = "Chybný argument: ";

}  // namespace form
