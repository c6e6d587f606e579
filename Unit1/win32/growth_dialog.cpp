// "Ako rastie…" as a Win32 window of its own; what it shows, its steps and
// words are the form's (Unit1/form/growth_view.h), its words the catalogue's.
#include "Unit1/win32/growth_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "Unit1/form/growth_view.h"
#include "Unit1/form/language.h"
#include "Unit1/form/layout.h"
#include "Unit1/win32/form_font.h"
#include "Unit1/win32/picture_view.h"
#include "Unit1/win32/window_class.h"
#include "picture/picture.h"
#include "picture/picture_font.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;

namespace {

constexpr wchar_t class_name[] = L"OrvenitGrowth";
constexpr wchar_t picture_class[] = L"OrvenitGrowthPicture";
// No WS_VISIBLE, so the window stays hidden while build creates and places its controls.
constexpr DWORD window_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD window_style_ex = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// The command number shares WM_COMMAND with IDCANCEL, the Close button's, and must differ from it.
constexpr int play_command = 40, timer_id = 1;
// The picture lies this far inside the window (at 96 dots per inch); the
// focus frame in the gap around it, never on it.
constexpr int margin = 8, focus_frame = 3;
// Lines of text kept for a step's words, wrapped: the window keeps its size.
constexpr int text_lines = 6, text_width_in_characters = 48;

// The state of one open view. It lives on show_growth's stack and the window's user data points to
// it, so it must outlive the window. The handles are null until build fills them in, and show_step
// needs the text, scrubber and picture controls to exist.
struct Dialog {
    Dialog(const orvenit::Recipe& picture, platform::Color text_color)
        : view(picture, orvenit::picture_font(), text_color) {}

    form::GrowthView view;
    HWND window = nullptr, picture = nullptr, text = nullptr, scrubber = nullptr, play = nullptr, speed = nullptr;
    HFONT font = nullptr;
    // Screen pixels to a side of one picture pixel; build may lower it from the owner's to fit the
    // screen.
    int magnification = 1;
    int speed_index = form::growth_default_speed;
    bool playing = false;
    // Closing only sets this; the window itself is destroyed by show_growth's Cleanup, after the
    // owner is enabled again.
    bool done = false;

    int side() const { return orvenit::Picture::side * magnification; }

    // Brings the words, the scrubber and the picture to the view's current step; whatever moves
    // the view calls this afterwards. Setting the scrubber by TBM_SETPOS sends no WM_HSCROLL, so
    // this does not come back through the window procedure.
    void show_step() {
        const orvenit::StepText words = view.text();
        const std::string shown = words.numbers.empty() ? words.what : words.what + "\r\n" + words.numbers;
        ::SetWindowTextW(text, utf16(shown).c_str());
        ::SendMessageW(scrubber, TBM_SETPOS, TRUE, LPARAM(view.step()));
        ::InvalidateRect(picture, nullptr, FALSE);
        // The picture's name says the step for a screen reader, as it
        // changes, but not at every frame while playing.
        if (!playing) {
            const std::string name = std::string(form::text(form::Text::growth_title)) + " " + view.description();
            ::SetWindowTextW(picture, utf16(name).c_str());
            ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, picture, OBJID_CLIENT, CHILDID_SELF);
        }
    }
    // A move leaves the timer alone: while playing, the play goes on after it.
    void go(form::GrowthMove move) {
        view.go(move);
        show_step();
    }
    void go_to(std::size_t step) {
        view.go_to(step);
        show_step();
    }
    void set_playing(bool play_now) {
        if (play_now == playing) return;
        // Set before the rewind below, so that the jump to step 0 counts as playing and is not
        // announced to a screen reader.
        playing = play_now;
        if (playing) {
            // Playing from the end starts again.
            if (view.step() >= view.count()) go_to(0);
            ::SetTimer(window, timer_id, UINT(form::growth_interval_ms(speed_index)), nullptr);
        } else {
            ::KillTimer(window, timer_id);
            show_step();  // the step it stopped at is announced
        }
        ::SetWindowTextW(play, utf16(form::text(playing ? form::Text::growth_pause : form::Text::growth_play)).c_str());
    }
    // One timer beat. When the view cannot advance, playing stops, which kills the timer, turns
    // the button back to its play text and announces the last step.
    void tick() {
        if (!view.advance()) return set_playing(false);
        show_step();
    }
    void set_speed(int index) {
        speed_index = index;
        // SetTimer with the same window and number replaces the running timer, so the new interval
        // holds at once. When paused, the index just waits for the next set_playing.
        if (playing) ::SetTimer(window, timer_id, UINT(form::growth_interval_ms(speed_index)), nullptr);
    }
};

// Null until WM_NCCREATE has stored the pointer, so callers check it.
Dialog* dialog_of(HWND window) { return reinterpret_cast<Dialog*>(::GetWindowLongPtrW(window, GWLP_USERDATA)); }

// The picture in whole blocks, the end point ringed over it, the focus as a
// frame around it.
void paint_picture(HWND control) {
    PAINTSTRUCT ps;
    const HDC dc = ::BeginPaint(control, &ps);
    RECT all;
    ::GetClientRect(control, &all);
    const Dialog* d = dialog_of(::GetParent(control));
    ::FillRect(dc, &all, ::GetSysColorBrush(::GetFocus() == control ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    if (d) {
        Dialog& dialog = *dialog_of(::GetParent(control));
        const platform::Bitmap& bitmap = dialog.view.canvas();
        // The control is wider than the picture by focus_frame on each side, so the picture starts
        // that far in and the fill above stays visible as the frame.
        const int m = dialog.magnification, at = focus_frame;
        draw_magnified(dc, bitmap, at, at, m);
        if (const auto mark = dialog.view.marked_point()) {
            // The ring's centre is the middle of the marked pixel's block: x = 10 at magnification
            // 2 gives 3 + 20 + 1 = 24, with a radius of 8. Ellipse leaves out its right and bottom
            // edges, hence the + 1 below: from 16 up to 33 draws 16 to 32, even about 24.
            const int cx = at + mark->x * m + m / 2, cy = at + mark->y * m + m / 2, r = 3 * m + 2;
            // Clipped to the picture: the ring never strays onto the frame.
            const HRGN clip = ::CreateRectRgn(at, at, at + dialog.side(), at + dialog.side());
            ::SelectClipRgn(dc, clip);
            ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
            // A dark ring inside a light one shows on white, silver and blue alike.
            const HPEN light = ::CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
            const HPEN dark = ::CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
            // The first pen is kept to be selected again before the two made here are deleted; a
            // pen still selected into a device context must not be deleted.
            const HGDIOBJ old = ::SelectObject(dc, light);
            ::Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
            ::SelectObject(dc, dark);
            ::Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
            ::SelectObject(dc, old);
            ::DeleteObject(light);
            ::DeleteObject(dark);
            ::SelectClipRgn(dc, nullptr);
            ::DeleteObject(clip);
        }
    }
    ::EndPaint(control, &ps);
}

LRESULT CALLBACK picture_procedure(HWND control, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT: paint_picture(control); return 0;
        case WM_ERASEBKGND: return 1;  // painting covers every pixel
        case WM_SETFOCUS:
        // The frame's colour depends on the focus, so gaining or losing it needs a repaint.
        case WM_KILLFOCUS: ::InvalidateRect(control, nullptr, FALSE); return 0;
        // A window of one's own class does not take the focus on a click unless it asks for it.
        case WM_LBUTTONDOWN: ::SetFocus(control); return 0;
        // Tells the dialog manager that arrows and characters are the picture's, so that it does
        // not use them to move the focus.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default: break;
    }
    return ::DefWindowProcW(control, message, w, l);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The Dialog arrives as CreateWindowExW's last argument. The message still goes on to
    // DefWindowProcW below, whose answer lets the creation continue.
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    Dialog* d = dialog_of(window);
    // Some messages, WM_GETMINMAXINFO among them, come before WM_NCCREATE, when there is no Dialog
    // yet.
    if (!d) return ::DefWindowProcW(window, message, w, l);
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(w) == play_command && HIWORD(w) == BN_CLICKED) d->set_playing(!d->playing);
            else if (LOWORD(w) == IDCANCEL) d->done = true;
            return 0;
        // Both trackbars report here, told apart by the handle in l. The position is asked of the
        // bar, so line, page and drag requests need no cases of their own.
        case WM_HSCROLL: {
            const HWND bar = reinterpret_cast<HWND>(l);
            const int position = int(::SendMessageW(bar, TBM_GETPOS, 0, 0));
            // A trackbar may report the same position again, as when a drag ends; the comparison
            // spares a second drawing and announcement.
            if (bar == d->scrubber && std::size_t(position) != d->view.step()) d->go_to(std::size_t(position));
            else if (bar == d->speed) d->set_speed(position);
            return 0;
        }
        case WM_TIMER:
            if (w == timer_id) d->tick();
            return 0;
        // Not passed on to DefWindowProcW, which would destroy the window while the owner may
        // still be disabled.
        case WM_CLOSE: d->done = true; return 0;
        default: break;
    }
    return ::DefWindowProcW(window, message, w, l);
}

void register_classes() {
    // The trackbar class belongs to the common controls and must be registered before build
    // creates the scrubber and the speed bar.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (!register_window_class(class_name, procedure) || !register_window_class(picture_class, picture_procedure))
        throw std::runtime_error("cannot register the growth view's window classes");
}

// The view's keys, before the dialog manager's, on the picture and the
// scrubber; Escape anywhere. True when the message was taken.
bool take_key(Dialog& d, const MSG& message) {
    if (message.message != WM_KEYDOWN) return false;
    if (message.hwnd != d.window && !::IsChild(d.window, message.hwnd)) return false;
    if (message.wParam == VK_ESCAPE) {
        d.done = true;
        return true;
    }
    // On the buttons and the speed bar, keys keep their usual work: Space presses a button, arrows
    // change the speed.
    if (message.hwnd != d.picture && message.hwnd != d.scrubber) return false;
    // GetKeyState is negative while the key is down. Combinations with Alt are left to the system.
    if (::GetKeyState(VK_MENU) < 0) return false;
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
    // Picks the size of a step by the keys held; with both Shift and Ctrl down, Shift wins and the
    // step is a whole plant.
    const auto step = [&](form::GrowthMove line, form::GrowthMove segment, form::GrowthMove plant) {
        d.go(shift ? plant : ctrl ? segment : line);
        return true;
    };
    switch (message.wParam) {
        case VK_SPACE: d.set_playing(!d.playing); return true;
        case VK_LEFT: return step(form::GrowthMove::back, form::GrowthMove::segment_back, form::GrowthMove::plant_back);
        case VK_RIGHT:
            return step(form::GrowthMove::forward, form::GrowthMove::segment_forward, form::GrowthMove::plant_forward);
        case VK_HOME: d.go(form::GrowthMove::start); return true;
        case VK_END: d.go(form::GrowthMove::end); return true;
        default: return false;
    }
}

// Makes a control of no size; build places it afterwards. The order of the calls is the order Tab
// goes through the controls. d.window and d.font must exist already.
HWND child(Dialog& d, const wchar_t* window_class, const std::string& text, DWORD style, int id = 0) {
    const HWND control = ::CreateWindowExW(0, window_class, utf16(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                           0, d.window, reinterpret_cast<HMENU>(INT_PTR(id)),
                                           ::GetModuleHandleW(nullptr), nullptr);
    if (!control) throw std::runtime_error("cannot create the growth view");
    ::SendMessageW(control, WM_SETFONT, WPARAM(d.font), FALSE);
    return control;
}

// Creates the window first, as measuring the font and making the controls need it, then chooses
// the magnification, places the controls from top to bottom and sizes the window round them. A
// throw on the way leaves what was made to show_growth's Cleanup.
void build(Dialog& d, HWND owner, int magnification) {
    register_classes();
    const UINT dpi = ::GetDpiForWindow(owner);
    // Sizes are given for 96 dots per inch: 8 pixels become 12 at 144.
    const auto scaled = [dpi](int pixels) { return ::MulDiv(pixels, int(dpi), 96); };
    d.window = ::CreateWindowExW(window_style_ex, class_name, utf16(form::text(form::Text::growth_title)).c_str(),
                                 window_style, 0, 0, 0, 0, owner, nullptr, ::GetModuleHandleW(nullptr), &d);
    if (!d.window) throw std::runtime_error("cannot create the growth view");
    d.font = create_form_font(form::font_height_for_density(int(dpi)), false);
    const HDC dc = ::GetDC(d.window);
    const HGDIOBJ old = ::SelectObject(dc, d.font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SIZE speed_size{};
    const std::wstring speed_text = utf16(form::text(form::Text::growth_speed));
    ::GetTextExtentPoint32W(dc, speed_text.c_str(), int(speed_text.size()), &speed_size);
    ::SelectObject(dc, old);
    ::ReleaseDC(d.window, dc);

    const int gap = scaled(margin), button_width = scaled(75), button_height = scaled(23), bar_height = scaled(30),
              speed_width = scaled(110), text_height = metrics.tmHeight * text_lines;
    // The bottom row's least width: play, the speed's caption, the speed bar, Close and the gaps
    // between. At 96 dots per inch that is 2 * 75 + 110 + 3 * 8 = 284 pixels and the caption's
    // width.
    const int row_width = 2 * button_width + speed_size.cx + speed_width + 3 * gap;
    const int below = text_height + bar_height + button_height + 3 * gap;

    // The owner's magnification, or the largest below it that fits the screen.
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectExForDpi(&frame, window_style, FALSE, window_style_ex, dpi);
    const RECT room = work_area(owner);
    d.magnification = std::max(magnification, 1);
    // From an empty client area frame.left and frame.top come out negative or zero, so the
    // differences are the border's and title's sizes. The loop ends at 1 even when that does not
    // fit.
    while (d.magnification > 1 && (d.side() + 2 * gap + frame.right - frame.left > room.right - room.left ||
                                   d.side() + 2 * gap + below + frame.bottom - frame.top > room.bottom - room.top))
        --d.magnification;
    // The widest of the picture, the bottom row and a line of text decides the width of all the
    // rows.
    const int width = std::max({d.side(), row_width, int(metrics.tmAveCharWidth) * text_width_in_characters});

    // The control starts focus_frame before the gap's end, so that the picture itself starts at
    // the gap: at 96 dots per inch the control is at 5 and the picture at 8. focus_frame is not
    // scaled and must stay below margin.
    d.picture = child(d, picture_class, form::text(form::Text::growth_title), WS_TABSTOP);
    ::MoveWindow(d.picture, gap - focus_frame, gap - focus_frame, d.side() + 2 * focus_frame,
                 d.side() + 2 * focus_frame, FALSE);
    int y = gap + d.side() + gap;
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    d.text = child(d, L"STATIC", "", SS_LEFT | SS_NOPREFIX);
    ::MoveWindow(d.text, gap, y, width, text_height, FALSE);
    y += text_height;
    // Its positions are the view's steps, from 0 up to and including count(), the step at which
    // play counts as ended.
    d.scrubber = child(d, TRACKBAR_CLASSW, form::text(form::Text::growth_step), WS_TABSTOP | TBS_HORZ | TBS_NOTICKS);
    ::MoveWindow(d.scrubber, gap, y, width, bar_height, FALSE);
    ::SendMessageW(d.scrubber, TBM_SETRANGEMIN, FALSE, 0);
    ::SendMessageW(d.scrubber, TBM_SETRANGEMAX, FALSE, LPARAM(d.view.count()));
    ::SendMessageW(d.scrubber, TBM_SETPAGESIZE, 0, 10);
    y += bar_height + gap;
    d.play = child(d, L"BUTTON", form::text(form::Text::growth_play), WS_TABSTOP | BS_PUSHBUTTON, play_command);
    ::MoveWindow(d.play, gap, y, button_width, button_height, FALSE);
    const HWND speed_label = child(d, L"STATIC", form::text(form::Text::growth_speed), SS_LEFT | SS_CENTERIMAGE);
    ::MoveWindow(speed_label, gap + button_width + gap, y, speed_size.cx, button_height, FALSE);
    // Its positions are indexes into growth_speeds, so the last is one less than their number.
    d.speed = child(d, TRACKBAR_CLASSW, form::text(form::Text::growth_speed), WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS);
    ::MoveWindow(d.speed, gap + button_width + 2 * gap + speed_size.cx, y, speed_width, button_height, FALSE);
    ::SendMessageW(d.speed, TBM_SETRANGEMIN, FALSE, 0);
    ::SendMessageW(d.speed, TBM_SETRANGEMAX, FALSE, LPARAM(std::size(form::growth_speeds) - 1));
    ::SendMessageW(d.speed, TBM_SETPOS, TRUE, LPARAM(d.speed_index));
    // With IDCANCEL as its number, a click on it ends the view through WM_COMMAND.
    const HWND close = child(d, L"BUTTON", form::text(form::Text::growth_close), WS_TABSTOP | BS_PUSHBUTTON, IDCANCEL);
    ::MoveWindow(close, gap + width - button_width, y, button_width, button_height, FALSE);

    // Centred on the owner's screen, the whole window in its room.
    RECT outer{0, 0, width + 2 * gap, y + button_height + gap};
    ::AdjustWindowRectExForDpi(&outer, window_style, FALSE, window_style_ex, dpi);
    const int outer_width = outer.right - outer.left, outer_height = outer.bottom - outer.top;
    // A window wider than the room would be centred off its left edge: 2000 in a room of 0 to 1920
    // gives -40, and max brings it back to 0. The same holds for the top.
    const int left = std::max<int>(room.left, room.left + (room.right - room.left - outer_width) / 2);
    const int top = std::max<int>(room.top, room.top + (room.bottom - room.top - outer_height) / 2);
    ::SetWindowPos(d.window, nullptr, left, top, outer_width, outer_height, SWP_NOZORDER | SWP_NOACTIVATE);
    // Last, since it fills controls that must all exist; playing is still false, so the picture
    // gets its first name here.
    d.show_step();
}

}  // namespace

void show_growth(HWND owner, const orvenit::Recipe& picture, platform::Color text_color, int magnification) {
    // Declared before cleanup and so destroyed after it: messages sent while the window is being
    // destroyed still find their Dialog.
    Dialog d(picture, text_color);
    // Runs when build throws as well, so the window and the font may still be null.
    struct Cleanup {
        Dialog& d;
        HWND owner;
        ~Cleanup() {
            // The owner first, so that it takes the activation back.
            ::EnableWindow(owner, TRUE);
            if (d.window) {
                ::KillTimer(d.window, timer_id);
                ::DestroyWindow(d.window);
            }
            // After the window, whose controls use the font until they are destroyed.
            if (d.font) ::DeleteObject(d.font);
        }
    } cleanup{d, owner};
    build(d, owner, magnification);
    run_modal(owner, d.window, d.picture, d.done, [&d](const MSG& message) { return take_key(d, message); });
}

}  // namespace win32
