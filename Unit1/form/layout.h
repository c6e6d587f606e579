#pragma once
// Where TForm1's controls stand, whatever toolkit draws them: the designed
// places at 96 pixels per inch and the density rule that scales them.
namespace form {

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
inline constexpr int window_left = 269, window_top = 126;

}  // namespace form
