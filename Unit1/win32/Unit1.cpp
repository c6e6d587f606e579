/*
 * Runs the program's main window on plain Win32: it creates the controls, lays them out for the
 * screen's density and turns system messages into changes of the picture. A message taken from the
 * queue goes through dispatch, which marks slider presses for the history and offers the message
 * to the accelerators and the dialog manager; procedure then hands it to the object, and
 * handle_message to a command, a slider or the painting. Commands and slider moves run inside
 * run_handler, which shows a failure as an error box. Sizes and places come from scale_, which
 * lay_out must set before anything is placed or any label is measured.
 */
#include "Unit1/win32/Unit1.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Unit1/form/language.h"
#include "Unit1/form/magnification.h"
#include "Unit1/form/open_picture.h"
#include "Unit1/form/save_and_paste.h"
#include "Unit1/form/sliders.h"
#include "Unit1/form/texts.h"
#include "Unit1/win32/error_box.h"
#include "Unit1/form/variations.h"
#include "Unit1/win32/clipboard.h"
#include "Unit1/win32/form_font.h"
#include "Unit1/win32/keys.h"
#include "Unit1/win32/magnification_setting.h"
#include "picture/logo.h"
#include "picture/parameters.h"
#include "Unit1/win32/picture_view.h"
#include "picture/picture_font.h"
#include "Unit1/win32/save_dialog.h"
#include "Unit1/win32/window_class.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;
using platform::utf8;

using namespace orvenit;

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t class_name[] = L"TForm1";
// A fixed single border with the system menu and minimise only.
constexpr DWORD window_style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD window_style_ex = WS_EX_CONTROLPARENT;
// A COLORREF keeps red in its lowest byte, so the colour is taken apart and put together again
// rather than passed on as a number.
platform::Color window_text_color() {
    const COLORREF c = ::GetSysColor(COLOR_WINDOWTEXT);
    return platform::rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A menu item's text and, after a tab, its first key.
std::string menu_text(const form::ActionEntry& command) {
    // A command whose first key has no text gets no tab either, so the text alone is the whole
    // item.
    const std::string key = form::key_text(command.keys[0]);
    const std::string text = form::text(command.text);
    return key.empty() ? text : text + '\t' + key;
}

}  // namespace

// The window gets this as its creation parameter, so messages already reach handle_message while
// the constructor is still running. The steps below therefore have an order: controls first, then
// the layout that moves them, then the first picture.
TForm1::TForm1() : Picture(picture_font(), program_random_source(), window_text_color()), logo_(draw_logo()) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (!register_window_class(class_name, procedure, ::LoadIconW(instance, L"MAINICON")))
        throw std::runtime_error("cannot register the window class");

    // The 400 by 300 is provisional: lay_out sets the size from the density, which can be asked
    // for only once the window exists. The position given here stays, since lay_out does not move
    // the window.
    window_ = ::CreateWindowExW(window_style_ex, class_name, utf16(form::window_title()).c_str(), window_style,
                                form::window_left, form::window_top, 400, 300, nullptr, nullptr, instance, this);
    if (!window_) throw std::runtime_error("cannot create the window");

    // A remembered language before any text is made.
    if (const auto remembered = form::remembered_language(remembered_text(form::language_setting)))
        form::set_language(*remembered);
    // Makes one control with no size or place, which lay_out gives it later. A failure ends the
    // construction, so the code after it need not test these handles.
    const auto child = [&](const wchar_t* kind, DWORD style, const std::string& text) {
        const HWND h = ::CreateWindowExW(0, kind, utf16(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                         window_, nullptr, instance, nullptr);
        if (!h) throw std::runtime_error("cannot create the window's controls");
        return h;
    };
    // The view gets the bitmap's address once. Later pictures are shown by invalidating the view
    // alone, so the bitmap must stay at that address for as long as the view lives.
    obraz = create_picture_view(window_, &bitmap());
    Image1 = create_picture_view(window_, &logo_);
    if (!obraz || !Image1) throw std::runtime_error("cannot create the window's controls");
    ::SetWindowTextW(obraz, utf16(form::text(form::Text::picture_name)).c_str());
    // Owner-drawn: GDI's own smoothing thins the small bold face (smooth_text.h).
    constexpr DWORD label_style = SS_OWNERDRAW;
    Label1 = child(L"STATIC", label_style, makers_mark);
    Label2 = child(L"STATIC", label_style, form::text(form::Text::title));
    // Each caption just before its slider, so that a screen reader names the
    // slider by it; only the sliders take the focus, in the order 0 to 3.
    HWND* const labels[] = {&Label3, &Label4, &Label5, &Label6};
    HWND* const sliders[] = {&vyska_p, &linearita_p, &dlzka_p, &sub_p};
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        *labels[p] = child(L"STATIC", label_style, form::caption(p, parameters[p].initial));
        *sliders[p] = child(L"SCROLLBAR", SBS_HORZ | WS_TABSTOP, form::parameter_name(p));
        // Range and position are set before any handler can run; page size 0
        // gives the standard thumb.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        info.nMin = parameters[p].min;
        info.nMax = parameters[p].max;
        info.nPos = parameters[p].initial;
        ::SetScrollInfo(*sliders[p], SB_CTL, &info, FALSE);
    }

    // If the table cannot be made, keys_ stays null and take_key passes over the accelerators; the
    // window still works without them.
    std::vector<ACCEL> table = accelerators();
    keys_ = ::CreateAcceleratorTableW(table.data(), int(table.size()));

    // Read before lay_out, which places the picture at this magnification or at the largest that
    // fits.
    chosen_magnification_ = remembered_magnification();
    lay_out(int(::GetDpiForWindow(window_)));

    // The same initial values the scroll bars and captions were given above, so that controls and
    // picture agree from the start.
    for (std::size_t p = 0; p < parameters.size(); ++p) field(p) = parameters[p].initial;
    // One repaint per picture, not one per line.
    on_picture = [this] {
        ::InvalidateRect(obraz, nullptr, FALSE);
        record_picture();
    };
    // Drawn only after on_picture is set, so that the first picture is recorded like the later
    // ones and undo has something to go back to.
    kresli();
    // A picture file dropped onto the window is opened.
    ::DragAcceptFiles(window_, TRUE);
}

// DestroyWindow sends WM_DESTROY before it returns, and that sets window_ to null; a window the
// user has already closed is thus not destroyed twice. The accelerator table and the font go after
// the window that uses them.
TForm1::~TForm1() {
    if (window_) ::DestroyWindow(window_);
    if (keys_) ::DestroyAcceleratorTable(keys_);
    if (form_font_) ::DeleteObject(form_font_);
}

// The focus goes to the first slider, so the arrow keys move it at once.
void TForm1::show(int how) {
    ::ShowWindow(window_, how);
    ::UpdateWindow(window_);
    ::SetFocus(vyska_p);
}

namespace {

// The keys a scroll bar moves by: the arrows, Page Up and Down, Home and End.
bool moves_slider(WPARAM key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: return true;
        default: return false;
    }
}

}  // namespace

// Posted, not sent: the command waits in the queue until messages are next fetched, so this
// returns before the grid opens.
void TForm1::open_variations_when_shown() {
    ::PostMessageW(window_, WM_COMMAND, command_id(form::Action::variations), 0);
}

// Passes one queued message on, with the history's press and release around whatever a slider
// draws meanwhile. For a mouse press the release stands after the dispatch, which returns only
// when the button is let go.
void TForm1::dispatch(MSG& message) {
    // A scroll bar follows a held button in a loop of its own, inside the
    // button-down's dispatch (the dialog manager's or ours): whatever it
    // draws until the button is let go is one step.
    const bool press = (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK) &&
                       slider_of(message.hwnd) < parameters.size();
    if (press) history_.press();
    // A key that moves a slider, held, is one step too, from its first
    // press to its release: its repeats (bit 30, the key was down already)
    // are left out.
    if (slider_of(message.hwnd) < parameters.size() && moves_slider(message.wParam)) {
        // With Ctrl or Alt down the key belongs to a command and opens no step. GetKeyState is
        // negative while the key is held.
        const bool command = ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
        // Right held down gives a first WM_KEYDOWN with bit 30 clear, which opens the step, then
        // repeats with it set, which do nothing, then a WM_KEYUP, which closes it. The release
        // does not look at Ctrl or Alt, so pressing one of them midway cannot leave the step open;
        // it may therefore also come without a press before it.
        if (message.message == WM_KEYDOWN && !(message.lParam & (LPARAM(1) << 30)) && !command) history_.press();
        else if (message.message == WM_KEYUP) history_.release();
    }
    if (!take_key(message)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    if (press) history_.release();
}

// True means the message has been dealt with and must not be dispatched again: IsDialogMessageW
// translates and dispatches what it takes. The accelerators are asked first, or the dialog manager
// could use up a key that is a command's.
bool TForm1::take_key(MSG& message) {
    if (keys_ && ::TranslateAcceleratorW(window_, keys_, &message)) return true;
    return ::IsDialogMessageW(window_, &message);
}

// The order here is the parameters' order. caption_label, the handlers in scroll_request and the
// numbers in the four Change methods all count the same way, so a change to one means a change to
// all.
HWND TForm1::slider(std::size_t parameter) const {
    const HWND sliders[] = {vyska_p, linearita_p, dlzka_p, sub_p};
    return sliders[parameter];
}

// Gives parameters.size() for a control that is no slider, so callers must compare before they use
// the result as an index.
std::size_t TForm1::slider_of(HWND control) const {
    std::size_t p = 0;
    while (p < parameters.size() && slider(p) != control) ++p;
    return p;
}

HWND TForm1::caption_label(std::size_t parameter) const {
    const HWND labels[] = {Label3, Label4, Label5, Label6};
    return labels[parameter];
}

// Fits everything to a density, at the start and again at each WM_DPICHANGED. scale_ and
// label_text_ are renewed first, because the places, the label widths and the picture's
// magnification below are reckoned from them.
void TForm1::lay_out(int dots_per_inch) {
    const int font_height = form::font_height_for_density(dots_per_inch);
    scale_ = form::Scale{font_height, text_height(font_height)};
    // The old font is deleted only at the end, when form_font_ already holds the new one. On the
    // first call it is null.
    const HFONT old_form = form_font_;
    form_font_ = create_form_font(scale_.font_height, false);
    label_text_ = std::make_unique<SmoothText>(scale_(11), true);

    const auto place = [](HWND h, const form::Box& b) { ::MoveWindow(h, b.left, b.top, b.width, b.height, TRUE); };
    place_picture();
    place(Image1, form::scaled(scale_, form::logo_box));
    set_magnification(Image1, form::logo_magnification(scale_));
    // Gives a label its place with no width, then reads its text back and passes it through
    // set_label, which measures it at the new size. The labels thus keep whatever they say when
    // the density changes.
    const auto place_label = [&](HWND label, form::LabelPlace at) {
        ::MoveWindow(label, scale_(at.left), scale_(at.top), 0, scale_(form::label_height), FALSE);
        wchar_t text[256];
        ::GetWindowTextW(label, text, int(std::size(text)));
        set_label(label, utf8(text));
    };
    place_label(Label1, form::mark_place);
    place_label(Label2, form::title_place);
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        place_label(caption_label(p), form::caption_places[p]);
        place(slider(p),
              form::scaled(scale_, {form::slider_left, form::slider_tops[p], form::slider_width, form::slider_height}));
    }
    if (old_form) ::DeleteObject(old_form);

    // The client area follows the density; the window keeps its place.
    const form::Box client = form::scaled(scale_, form::client_area);
    // Adjusting grows the rectangle outwards from the client area, so its left and top turn
    // negative and the outer size is a difference: a client width of 400 with 8 on each side
    // becomes -8 to 408, which is 416.
    RECT r{0, 0, client.width, client.height};
    ::AdjustWindowRectExForDpi(&r, window_style, FALSE, window_style_ex, UINT(dots_per_inch));
    ::SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::set_label(HWND label, const std::string& text) {
    // Labels size themselves to their ink, one text height high.
    const std::wstring wide = utf16(text);
    ::SetWindowTextW(label, wide.c_str());
    const HDC dc = ::GetDC(label);
    // Measured by the same label_text_ that draw_label draws with, so the width fits the ink. It
    // must exist by now, so no label can be set before the first lay_out.
    const SIZE size = label_text_->measure(dc, wide);
    ::ReleaseDC(label, dc);
    ::SetWindowPos(label, nullptr, 0, 0, size.cx, scale_(form::label_height), SWP_NOMOVE | SWP_NOZORDER);
    ::InvalidateRect(label, nullptr, TRUE);
}

void TForm1::draw_label(const DRAWITEMSTRUCT& item) const {
    // Room for 255 characters and the closing zero, as in lay_out; a label's text has to stay
    // within that.
    wchar_t text[256];
    const int length = ::GetWindowTextW(item.hwndItem, text, int(std::size(text)));
    // The title alone is blue. The system's colours are asked for at each drawing, so a changed
    // colour scheme shows at the next repaint.
    const COLORREF ink = item.hwndItem == Label2 ? RGB(0, 0, 255) : ::GetSysColor(COLOR_WINDOWTEXT);
    label_text_->draw(item.hDC, item.rcItem, std::wstring_view(text, std::size_t(std::max(length, 0))), ink,
                      ::GetSysColor(COLOR_BTNFACE));
}

// Only reports a failure and undoes nothing: what the handler changed before it threw stays
// changed, such as a slider's thumb that has already moved.
void TForm1::run_handler(const std::function<void()>& handler) {
    // Nothing may be thrown through the system's message dispatch.
    try {
        handler();
    } catch (const std::exception& e) {
        show_error(window_, e.what());
    } catch (...) {
        show_error(window_, form::unknown_failure);
    }
}

// Windows does not move the thumb of a scroll bar control by itself, so the new position is worked
// out and set here. It is set before the handler runs, because slider_changed reads it back from
// the control.
void TForm1::scroll_request(HWND bar, int request) {
    const std::size_t p = slider_of(bar);
    if (p == parameters.size()) return;
    // The track position is asked of the bar because the message itself carries only 16 bits of
    // it.
    SCROLLINFO info{sizeof info, SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(bar, SB_CTL, &info);
    // Wider than the bar's own numbers, so that a step of one past their ends cannot overflow
    // before slider_limit sees it.
    std::int64_t wanted = info.nPos;
    switch (request) {
        case SB_LINELEFT:
        case SB_PAGELEFT:  // LargeChange is 1: a page is a line
            wanted = std::int64_t(info.nPos) - 1;
            break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT: wanted = std::int64_t(info.nPos) + 1; break;
        case SB_LEFT: wanted = parameters[p].min; break;
        case SB_RIGHT: wanted = parameters[p].max; break;
        // A drag sends many SB_THUMBTRACK and then an SB_THUMBPOSITION where it ended. That last
        // one usually finds the thumb already there and draws nothing more.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: wanted = info.nTrackPos; break;
        default: return;  // SB_ENDSCROLL
    }
    // With the thumb at its maximum, a step right asks for max + 1 and is held to max, which
    // equals nPos, so no handler runs and no picture is drawn.
    const std::int32_t position = form::slider_limit(p, wanted);
    if (position == info.nPos) return;  // a change only when the thumb moves
    ::SetScrollPos(bar, SB_CTL, position, TRUE);
    const std::function<void(HWND)> handlers[] = {
        [this](HWND s) { vyska_pChange(s); }, [this](HWND s) { linearita_pChange(s); },
        [this](HWND s) { dlzka_pChange(s); }, [this](HWND s) { sub_pChange(s); }};
    run_handler([&] { handlers[p](bar); });
}

// The caption's update is handed to move_slider as a callback, which leaves its moment to the code
// that changes the value and draws.
void TForm1::slider_changed(std::size_t p) {
    const std::int32_t position = ::GetScrollPos(slider(p), SB_CTL);
    move_slider(p, position, [&] { set_label(caption_label(p), form::caption(p, position)); });
}

void TForm1::vyska_pChange(HWND) { slider_changed(0); }
void TForm1::linearita_pChange(HWND) { slider_changed(1); }
void TForm1::dlzka_pChange(HWND) { slider_changed(2); }
void TForm1::sub_pChange(HWND) { slider_changed(3); }

// Brings sliders, captions and picture to one recipe with a single drawing. Going through the
// slider handlers instead would draw, and record, a picture for each parameter.
void TForm1::show_recipe(const Recipe& recipe) {
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        // Setting a scroll bar's position sends no notification: no handler runs.
        ::SetScrollPos(slider(p), SB_CTL, recipe.values[p], TRUE);
        set_label(caption_label(p), form::caption(p, recipe.values[p]));
    }
    draw(recipe);
}

void TForm1::new_variation() { kresli(); }

// Puts the picture on the clipboard as a bitmap and as a PNG at ×1, together with its recipe as
// text, the form paste_recipe reads back.
void TForm1::copy() { copy_to_clipboard(window_, bitmap(), form::picture_png(*this, 1), write_recipe(recipe())); }

void TForm1::paste_recipe() {
    // Filled inside the try and used after it, so that only a failed reading of the clipboard lets
    // the waiting input run. A failure in show_recipe goes straight to run_handler.
    std::optional<Recipe> pasted;
    try {
        pasted = form::recipe_from_clipboard(clipboard_text(window_));
    } catch (const std::runtime_error&) {
        // Keys and clicks that came while the clipboard's owner was asked wait
        // in the queue, and the error box's own loop would swallow them. They
        // came after the paste, which changed nothing, so they act now.
        handle_waiting_input();
        throw;
    }
    show_recipe(*pasted);
}

// Called from within a command, so dispatch is entered a second time, and commands started by
// these keys run to their end before the paste's own failure is shown.
void TForm1::handle_waiting_input() {
    // Keys and clicks alone, in the order they came; anything else (a quit
    // among them) stays for the message loop.
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) dispatch(message);
}

void TForm1::save_picture() {
    // A cancelled dialog gives no choice, and then nothing is written or remembered.
    if (const std::optional<SaveChoice> choice = ask_where_to_save(window_)) {
        // Throws if the saving fails, so a folder or format that did not work is not remembered.
        form::save_picture(*this, choice->path, choice->magnification);
        // The next dialog opens where this one saved, with its format.
        remember_text(form::save_folder_setting, form::folder_of(choice->path));
        remember_text(form::save_format_setting, form::save_format_name(*choice->format));
    }
}

void TForm1::choose_magnification(int magnification) {
    // A choice that shows what is shown already changes nothing, not even
    // what is remembered (a larger one kept from a denser screen).
    if (magnification == this->magnification()) return;
    // Set before place_picture, which reads it.
    chosen_magnification_ = magnification;
    place_picture();
    // The frame is repainted too: the picture may have left it.
    ::InvalidateRect(window_, nullptr, TRUE);
    remember_magnification(magnification);
}

// The magnification on show, which may be smaller than the one chosen. With ×4 chosen where only
// ×3 fits, this gives 3 and chosen_magnification_ stays 4; choosing ×3 then changes nothing, and
// ×4 returns on a screen with room for it.
int TForm1::magnification() const { return picture_magnification(obraz); }

void TForm1::place_picture() {
    // A choice that no longer fits falls back to the largest that does.
    const int shown = form::shown_magnification(scale_, chosen_magnification_);
    const form::Box place = form::picture_place(scale_, shown);
    ::MoveWindow(obraz, place.left, place.top, place.width, place.height, FALSE);
    set_magnification(obraz, shown);
}

// Menu items, accelerators and open_variations_when_shown all arrive here by way of WM_COMMAND, so
// one run_handler covers every command.
void TForm1::run_command(form::Action command) {
    run_handler([&] {
        // Asked anew each time, since scale_ changes with the density.
        const int largest = form::largest_magnification(scale_);
        switch (command) {
            case form::Action::new_variation: new_variation(); break;
            case form::Action::undo: undo(); break;
            case form::Action::redo: redo(); break;
            case form::Action::variations: open_variations(); break;
            case form::Action::growth: open_growth(); break;
            case form::Action::copy: copy(); break;
            case form::Action::paste: paste_recipe(); break;
            case form::Action::open: open_picture(); break;
            case form::Action::save: save_picture(); break;
            // These three must each have a step in form::magnification_step, as its result is used
            // here without a test. An accelerator can bring one that the menu would show grey;
            // choose_magnification then finds nothing to change and returns.
            case form::Action::magnify_original:
            case form::Action::magnify_larger:
            case form::Action::magnify_smaller:
                choose_magnification(
                    form::stepped_magnification(magnification(), *form::magnification_step(command), largest));
                break;
            case form::Action::fit_to_frame: choose_magnification(largest); break;
        }
    });
}

// Flags for one menu item, worked out while the menu is built, so they hold for that opening only.
UINT TForm1::menu_state(form::Action command) const {
    const int largest = form::largest_magnification(scale_);
    switch (command) {
        case form::Action::undo: return history_.can_undo() ? 0 : MF_GRAYED;
        case form::Action::redo: return history_.can_redo() ? 0 : MF_GRAYED;
        case form::Action::fit_to_frame: return magnification() == largest ? MF_CHECKED : 0;
        default: break;
    }
    // A command without a step falls through to plain; one whose step would leave the
    // magnification as it is turns grey.
    if (const auto step = form::magnification_step(command))
        return form::step_changes(magnification(), *step, largest) ? 0 : MF_GRAYED;
    return 0;
}

// The caller takes over the menu returned and must attach it to another or destroy it. The items'
// texts are kept in menu_items_, not in this menu.
HMENU TForm1::magnification_menu() {
    const HMENU menu = ::CreatePopupMenu();
    const int largest = form::largest_magnification(scale_);
    // The choices, the ×1 one carrying the key back to ×1.
    const std::string original_key = form::key_text(form::entry(form::Action::magnify_original).keys[0]);
    // One item for each whole factor that fits: with a largest of 3 these are ×1, ×2 and ×3, the
    // one on show checked. choice_command puts the factor in the item's number and choice_of_id
    // takes it out again in handle_message.
    for (int m = 1; m <= largest; ++m) {
        const std::string text = form::magnification_text(m) + (m == 1 ? '\t' + original_key : "");
        menu_items_.append(menu, MF_STRING | (m == magnification() ? MF_CHECKED : 0), choice_command(m), text);
    }
    // This item and the ×1 above stand apart from the table's order, so the loop over the table
    // below leaves both of their commands out.
    const form::ActionEntry& fit = form::entry(form::Action::fit_to_frame);
    menu_items_.append(menu, MF_STRING | menu_state(fit.action), command_id(fit.action), menu_text(fit));
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The steps, in the table's order.
    for (const form::ActionEntry& command : form::actions)
        if (command.place == form::MenuPlace::magnification_menu && command.action != fit.action &&
            command.action != form::Action::magnify_original)
            menu_items_.append(menu, MF_STRING | menu_state(command.action), command_id(command.action),
                               menu_text(command));
    return menu;
}

HMENU TForm1::language_menu() {
    const HMENU menu = ::CreatePopupMenu();
    // The check follows what is remembered, not what is shown: with nothing remembered the
    // system's entry has it, even though the language on show is also in the list.
    const std::optional<std::size_t> chosen = form::remembered_language(remembered_text(form::language_setting));
    menu_items_.append(menu, MF_STRING | (chosen ? 0 : MF_CHECKED), language_command(std::nullopt),
                       form::text(form::Text::language_system));
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Each language is named by its own text, so it can be found whatever language the window is
    // in.
    for (std::size_t l = 0; l < form::language_count; ++l)
        menu_items_.append(menu, MF_STRING | (chosen == l ? MF_CHECKED : 0), language_command(l),
                           form::text_in(l, form::Text::language_name));
    return menu;
}

// The choice is remembered even when nothing on the window changes. Picking by name the language
// the system already gives is such a case: it holds from then on, whatever the system's language
// becomes.
void TForm1::choose_language(std::optional<std::size_t> language) {
    remember_text(form::language_setting, language ? form::language_codes[*language] : "");
    const std::size_t shown = language.value_or(form::system_language());
    if (shown == form::language()) return;
    // Set before retranslate, whose texts are taken in the language current at that moment.
    form::set_language(shown);
    retranslate();
}

// Renews only the texts the controls hold. Menus are built at each opening and need nothing here,
// and the maker's mark is the same in all languages.
void TForm1::retranslate() {
    set_label(Label2, form::text(form::Text::title));
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        set_label(caption_label(p), form::caption(p, field(p)));
        ::SetWindowTextW(slider(p), utf16(form::parameter_name(p)).c_str());
    }
    ::SetWindowTextW(obraz, utf16(form::text(form::Text::picture_name)).c_str());
}

void TForm1::show_context_menu(LPARAM where) {
    // Screen coordinates, taken out with their sign: on a monitor left of or above the main one
    // they are negative.
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {
        // From the keyboard (Shift+F10, the Menu key): at the picture's middle.
        RECT r;
        ::GetWindowRect(obraz, &r);
        at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Built afresh at each opening, so checks, greyed items and language are those of the moment.
    const HMENU menu = ::CreatePopupMenu();
    for (const form::ActionEntry& command : form::actions)
        if (command.place == form::MenuPlace::picture_menu)
            menu_items_.append(menu, MF_STRING | menu_state(command.action), command_id(command.action),
                               menu_text(command));
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The submenu goes with the menu.
    menu_items_.append(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(magnification_menu()),
                       form::text(form::Text::magnification_menu));
    menu_items_.append(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(language_menu()),
                       form::text(form::Text::language_menu));
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr);
    ::DestroyMenu(menu);
    // The items are drawn from these texts while the menu is open, so they may go only after it
    // has closed.
    menu_items_.clear();
}

// WM_NCCREATE comes before CreateWindowExW has returned, so window_ is filled in here for the
// messages sent during creation. Whatever comes still earlier finds no form and gets the default
// handling.
LRESULT CALLBACK TForm1::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    TForm1* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        form->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    // After WM_DESTROY window_ is null and no longer matches, so the last messages, WM_NCDESTROY
    // among them, go to the default without touching the form.
    if (!form || form->window_ != window) return ::DefWindowProcW(window, message, w, l);
    return form->handle_message(message, w, l);
}

LRESULT TForm1::handle_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_HSCROLL: scroll_request(reinterpret_cast<HWND>(l), LOWORD(w)); return 0;
        // The low word holds the number for menu items and accelerators alike. Commands, languages
        // and magnifications have number ranges of their own, and a number in none of them goes to
        // the default.
        case WM_COMMAND:
            if (is_command_id(LOWORD(w))) {
                run_command(command_of_id(LOWORD(w)));
                return 0;
            }
            if (is_language_id(LOWORD(w))) {
                // Inside the braces l is the language picked, not the message's parameter of that
                // name.
                run_handler([this, l = language_of_id(LOWORD(w))] { choose_language(l); });
                return 0;
            }
            if (const int m = choice_of_id(LOWORD(w)); m > 0) {
                run_handler([this, m] { choose_magnification(m); });
                return 0;
            }
            break;
        case WM_DROPFILES: take_drop(reinterpret_cast<HDROP>(w)); return 0;
        case WM_CONTEXTMENU: show_context_menu(l); return 0;
        case WM_MEASUREITEM:
            if (menu_items_.measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(l), window_, form_font_)) return TRUE;
            break;
        // Labels and menu items both ask to be drawn by this message; the control type tells them
        // apart.
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            if (item.CtlType == ODT_STATIC) {
                draw_label(item);
                return TRUE;
            }
            if (menu_items_.draw(item, form_font_)) return TRUE;
            break;
        }
        case WM_PAINT: {
            // Bevel1: a lowered box, dark above and left, light below and right.
            PAINTSTRUCT ps;
            const HDC dc = ::BeginPaint(window_, &ps);
            const form::Box b = form::scaled(scale_, form::bevel_box);
            // The last pixels inside the box: a left of 10 and a width of 100 give a right of 109.
            // LineTo leaves out its end point, so the lines below run to 110 to cover 109.
            const int right = b.left + b.width - 1, bottom = b.top + b.height - 1;
            // The old pen is put back before the new one is deleted, since a pen still selected
            // into a device context must not be deleted.
            const auto line = [dc](int color, int x1, int y1, int x2, int y2) {
                const HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(color));
                const HGDIOBJ old = ::SelectObject(dc, pen);
                ::MoveToEx(dc, x1, y1, nullptr);
                ::LineTo(dc, x2, y2);
                ::SelectObject(dc, old);
                ::DeleteObject(pen);
            };
            line(COLOR_BTNSHADOW, b.left, b.top, right + 1, b.top);
            line(COLOR_BTNSHADOW, b.left, b.top, b.left, bottom + 1);
            // Drawn after the dark lines, so the corners they share, bottom left and top right,
            // come out light.
            line(COLOR_BTNHIGHLIGHT, b.left, bottom, right + 1, bottom);
            line(COLOR_BTNHIGHLIGHT, right, b.top, right, bottom + 1);
            ::EndPaint(window_, &ps);
            return 0;
        }
        // Only the corner of the suggested rectangle is used; the size comes from lay_out, with
        // the new density in the high word of w.
        case WM_DPICHANGED: {
            const RECT* suggested = reinterpret_cast<const RECT*>(l);
            ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            lay_out(HIWORD(w));
            return 0;
        }
        case WM_ACTIVATE:
            // The focused slider keeps the focus when the window is left and
            // entered again.
            if (LOWORD(w) == WA_INACTIVE) last_focus_ = ::GetFocus();
            break;
        // The remembered control is used only while it is still a child of this window; otherwise,
        // as before the window was ever left, the first slider takes the focus.
        case WM_SETFOCUS: ::SetFocus(last_focus_ && ::IsChild(window_, last_focus_) ? last_focus_ : vyska_p); return 0;
        case WM_CLOSE: ::DestroyWindow(window_); return 0;
        case WM_DESTROY:
            window_ = nullptr;
            ::PostQuitMessage(0);
            return 0;
        default: break;
    }
    return ::DefWindowProcW(window_, message, w, l);
}

}  // namespace win32
