// The grid of variations as a Win32 window of its own; which pictures it
// shows, their order and keys are the form's (Unit1/form/variations.h).
#include "Unit1/win32/variations_dialog.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "Unit1/form/layout.h"
#include "Unit1/form/language.h"
#include "Unit1/form/variations.h"
#include "Unit1/win32/form_font.h"
#include "Unit1/win32/picture_view.h"
#include "Unit1/win32/window_class.h"
#include "picture/picture.h"
#include "picture/picture_font.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;

namespace {

constexpr wchar_t class_name[] = L"OrvenitVariations";
// The cells stand on a panel of their own, which scrolls when they are
// taller than the screen's room.
constexpr wchar_t panel_class_name[] = L"OrvenitVariationCells";
constexpr DWORD window_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD window_style_ex = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// The cells' command identifiers: first_cell + the cell, then "Ďalšie".
constexpr int first_cell = 10, more_command = 30;
// The panel's scroll step: a wheel's notch or an arrow, in pixels.
constexpr int scroll_step = 48;
// Where a picture lies in its cell: a frame's width in from its corner; the
// cells lie as far inside the window.
constexpr int inset = form::grid_gap / 2;

struct Dialog {
    Dialog(const orvenit::Recipe& picture, platform::Color text_color)
        : grid(picture, orvenit::picture_font(), text_color) {}

    form::VariationGrid grid;
    HWND window = nullptr;
    std::array<HWND, form::grid_cells> cells{};
    HWND more = nullptr;
    HWND close = nullptr;
    HWND panel = nullptr;
    HFONT font = nullptr;
    form::GridShape shape;
    int magnification = 1;
    int panel_height = 0;  // shown; the cells' whole height is cells_height()
    int scrolled = 0;      // how far the panel is scrolled down
    int caption_height = 0;
    std::optional<orvenit::Recipe> chosen;
    bool done = false;

    int side() const { return orvenit::Picture::side * magnification; }
    int cell_width() const { return side() + 2 * inset; }
    int cell_height() const { return cell_width() + caption_height; }
    int cells_height() const { return 2 * inset + shape.rows * cell_height(); }

    // The panel scrolled to y (kept within its range), its cells moved with it.
    void scroll_to(int y) {
        y = std::clamp(y, 0, std::max(0, cells_height() - panel_height));
        if (y == scrolled) return;
        ::ScrollWindowEx(panel, 0, scrolled - y, nullptr, nullptr, nullptr, nullptr,
                         SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        scrolled = y;
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, y, 0};
        ::SetScrollInfo(panel, SB_VERT, &info, TRUE);
    }
    // The cell with the focus whole in view.
    void show_cell(int cell) {
        const int top = inset + (cell / shape.columns) * cell_height();
        if (top < scrolled) scroll_to(top - inset);
        else if (top + cell_height() > scrolled + panel_height) scroll_to(top + cell_height() + inset - panel_height);
    }

    // Gives -1 for a control that is no cell, such as the button for more; take_key relies on
    // that.
    int cell_of(HWND control) const {
        for (int i = 0; i < form::grid_cells; ++i)
            if (cells[std::size_t(i)] == control) return i;
        return -1;
    }
    // Needs a cell from 0 to grid_cells - 1. Only the flag is set here; the window goes later,
    // when pick_variation returns.
    void choose(int cell) {
        chosen = grid.recipe(cell);
        done = true;
    }
    // The cells' names follow the variations they show.
    void name_cells() {
        // draw_cell paints the variation's number and not this window text, so a new name alone
        // would leave the old picture: each cell is also invalidated.
        for (int i = 0; i < form::grid_cells; ++i) {
            ::SetWindowTextW(cells[std::size_t(i)], utf16(form::variation_name(grid.variation(i))).c_str());
            ::InvalidateRect(cells[std::size_t(i)], nullptr, FALSE);
        }
    }
    // The grid has to advance first, because name_cells reads the variations it holds now.
    void show_more() {
        grid.next();
        name_cells();
    }
};

Dialog* dialog_of(HWND window) { return reinterpret_cast<Dialog*>(::GetWindowLongPtrW(window, GWLP_USERDATA)); }

// A cell: the face colour, the focus as a frame in the gap around the
// picture (never on it), the picture in whole blocks, its number below.
void draw_cell(const Dialog& d, const DRAWITEMSTRUCT& item) {
    const int cell = int(item.CtlID) - first_cell;
    if (cell < 0 || cell >= form::grid_cells) return;
    const HDC dc = item.hDC;
    ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
    if (item.itemState & ODS_FOCUS) {
        const RECT frame{0, 0, d.cell_width(), d.cell_width()};
        ::FillRect(dc, &frame, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    const platform::Bitmap& picture = d.grid.picture(cell);
    draw_magnified(dc, picture, inset, inset, d.magnification);
    const std::wstring number = std::to_wstring(d.grid.variation(cell));
    RECT below{0, d.cell_width(), d.cell_width(), d.cell_height()};
    const HGDIOBJ old = ::SelectObject(dc, d.font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextW(dc, number.c_str(), int(number.size()), &below, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(dc, old);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    Dialog* d = dialog_of(window);
    if (!d) return ::DefWindowProcW(window, message, w, l);
    switch (message) {
        case WM_DRAWITEM: draw_cell(*d, *reinterpret_cast<const DRAWITEMSTRUCT*>(l)); return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(w);
            if (id >= first_cell && id < first_cell + form::grid_cells && HIWORD(w) == BN_CLICKED) {
                d->choose(id - first_cell);
            } else if (id == more_command && HIWORD(w) == BN_CLICKED) {
                d->show_more();
            } else if (id == IDCANCEL || (id == IDCLOSE && HIWORD(w) == BN_CLICKED)) {
                d->done = true;
            }
            return 0;
        }
        case WM_CLOSE: d->done = true; return 0;
        default: break;
    }
    return ::DefWindowProcW(window, message, w, l);
}

LRESULT CALLBACK panel_procedure(HWND panel, UINT message, WPARAM w, LPARAM l) {
    const HWND window = ::GetParent(panel);
    Dialog* d = window ? dialog_of(window) : nullptr;
    if (!d) return ::DefWindowProcW(panel, message, w, l);
    switch (message) {
        // The cells' drawing and clicks are the dialog's.
        case WM_DRAWITEM:
        case WM_COMMAND: return ::SendMessageW(window, message, w, l);
        case WM_VSCROLL: {
            int y = d->scrolled;
            switch (LOWORD(w)) {
                case SB_LINEUP: y -= scroll_step; break;
                case SB_LINEDOWN: y += scroll_step; break;
                case SB_PAGEUP: y -= d->panel_height; break;
                case SB_PAGEDOWN: y += d->panel_height; break;
                case SB_TOP: y = 0; break;
                case SB_BOTTOM: y = d->cells_height(); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
                    ::GetScrollInfo(panel, SB_VERT, &info);
                    y = info.nTrackPos;
                    break;
                }
                default: break;
            }
            d->scroll_to(y);
            return 0;
        }
        case WM_MOUSEWHEEL: d->scroll_to(d->scrolled - GET_WHEEL_DELTA_WPARAM(w) * scroll_step / WHEEL_DELTA); return 0;
        default: break;
    }
    return ::DefWindowProcW(panel, message, w, l);
}

void register_class() {
    if (!register_window_class(class_name, procedure) || !register_window_class(panel_class_name, panel_procedure))
        throw std::runtime_error("cannot register the grid's window class");
}

// The grid's own keys, before the dialog manager's: the number keys pick,
// the arrows, Home and End move, Enter picks the cell with the focus (or
// presses "Ďalšie"), Escape closes. True when the message was taken.
bool take_key(Dialog& d, const MSG& message) {
    if (message.hwnd != d.window && !::IsChild(d.window, message.hwnd)) return false;
    if (message.message == WM_CHAR) {
        if (const auto cell = form::cell_of_key(char32_t(message.wParam))) {
            d.choose(*cell);
            return true;
        }
        return false;
    }
    if (message.message != WM_KEYDOWN) return false;
    if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return false;
    const HWND focus = ::GetFocus();
    const int focused = d.cell_of(focus);
    const auto move = [&](form::GridMove m) {
        const int cell = form::moved_cell(focused < 0 ? 0 : focused, m, d.shape.columns);
        d.show_cell(cell);
        ::SetFocus(d.cells[std::size_t(cell)]);
        return true;
    };
    switch (message.wParam) {
        case VK_LEFT: return move(form::GridMove::left);
        case VK_RIGHT: return move(form::GridMove::right);
        case VK_UP: return move(form::GridMove::up);
        case VK_DOWN: return move(form::GridMove::down);
        case VK_HOME: return move(form::GridMove::first);
        case VK_END: return move(form::GridMove::last);
        case VK_ESCAPE: d.done = true; return true;
        case VK_RETURN:
            if (focused >= 0) d.choose(focused);
            else if (focus == d.more) d.show_more();
            return true;
        default: return false;
    }
}

void build(Dialog& d, HWND owner) {
    register_class();
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const UINT dpi = ::GetDpiForWindow(owner);
    d.window = ::CreateWindowExW(window_style_ex, class_name, utf16(form::text(form::Text::variations_title)).c_str(),
                                 window_style, 0, 0, 0, 0, owner, nullptr, instance, &d);
    if (!d.window) throw std::runtime_error("cannot create the grid of variations");
    d.font = create_form_font(form::font_height_for_density(int(dpi)), false);
    const HDC dc = ::GetDC(d.window);
    const HGDIOBJ old = ::SelectObject(dc, d.font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(d.window, dc);
    d.caption_height = metrics.tmHeight + 2;
    const int button_width = ::MulDiv(75, int(dpi), 96), button_height = ::MulDiv(23, int(dpi), 96);

    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectExForDpi(&frame, window_style, FALSE, window_style_ex, dpi);
    const int frame_width = frame.right - frame.left, frame_height = frame.bottom - frame.top;
    const RECT room = work_area(owner);
    const int room_width = room.right - room.left, room_height = room.bottom - room.top;
    // The form's rule, in the screen's pixels: each cell adds its focus frame
    // and caption; the window its frame, the margins and the buttons' row.
    form::GridFrame cells_frame;
    cells_frame.cell_width = 2 * inset;
    cells_frame.cell_height = 2 * inset + d.caption_height;
    cells_frame.width = frame_width + 2 * inset;
    cells_frame.height = frame_height + 2 * inset + 2 * inset + button_height + inset;
    d.shape = form::grid_shape(room_width, room_height, cells_frame);
    const int bar_width = ::GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
    if (d.shape.scrolls) {
        cells_frame.width += bar_width;
        d.shape = form::grid_shape(room_width, room_height, cells_frame);
    }
    d.magnification = d.shape.magnification;

    // The panel: as wide as the cells and their margins (and the scroll bar),
    // as high as they are or as the room leaves.
    const int cells_width = 2 * inset + d.shape.columns * d.cell_width();
    d.panel_height = d.shape.scrolls ? std::max(d.cell_height(), room_height - cells_frame.height + 2 * inset)
                                     : d.cells_height();
    const int width = cells_width + (d.shape.scrolls ? bar_width : 0);
    d.panel = ::CreateWindowExW(WS_EX_CONTROLPARENT, panel_class_name, L"",
                                WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | (d.shape.scrolls ? WS_VSCROLL : 0), 0, 0,
                                width, d.panel_height, d.window, nullptr, instance, nullptr);
    if (!d.panel) throw std::runtime_error("cannot create the grid of variations");
    if (d.shape.scrolls) {
        SCROLLINFO info{
            sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, d.cells_height() - 1, UINT(d.panel_height), 0, 0};
        ::SetScrollInfo(d.panel, SB_VERT, &info, TRUE);
    }
    for (int i = 0; i < form::grid_cells; ++i) {
        const int x = inset + (i % d.shape.columns) * d.cell_width(),
                  y = inset + (i / d.shape.columns) * d.cell_height();
        d.cells[std::size_t(i)] = ::CreateWindowExW(
            0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, x, y, d.cell_width(), d.cell_height(),
            d.panel, reinterpret_cast<HMENU>(INT_PTR(first_cell + i)), instance, nullptr);
        if (!d.cells[std::size_t(i)]) throw std::runtime_error("cannot create the grid of variations");
    }
    // "Ďalšie" and "Zavrieť" below the panel, at the right.
    const int buttons_top = d.panel_height + inset;
    const auto button = [&](const std::string& text, int id, int right) {
        const HWND b = ::CreateWindowExW(0, L"BUTTON", utf16(text).c_str(),
                                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, right - button_width,
                                         buttons_top, button_width, button_height, d.window,
                                         reinterpret_cast<HMENU>(INT_PTR(id)), instance, nullptr);
        if (!b) throw std::runtime_error("cannot create the grid of variations");
        ::SendMessageW(b, WM_SETFONT, WPARAM(d.font), FALSE);
        return b;
    };
    // Made in the tab order: "Ďalšie", then "Zavrieť" at the right.
    d.more = button(form::text(form::Text::more_variations), more_command, width - 2 * inset - button_width);
    d.close = button(form::text(form::Text::variations_close), IDCLOSE, width - inset);
    d.name_cells();
    // Orvenit's own icon, as the main window's.
    if (const HICON icon = ::LoadIconW(instance, L"MAINICON")) {
        ::SendMessageW(d.window, WM_SETICON, ICON_BIG, LPARAM(icon));
        ::SendMessageW(d.window, WM_SETICON, ICON_SMALL, LPARAM(icon));
    }

    // Centred on the owner, the whole window in the screen's room.
    RECT outer{0, 0, width, buttons_top + button_height + inset};
    ::AdjustWindowRectExForDpi(&outer, window_style, FALSE, window_style_ex, dpi);
    const int outer_width = outer.right - outer.left, outer_height = outer.bottom - outer.top;
    RECT owner_box{};
    ::GetWindowRect(owner, &owner_box);
    const int centre_x = (owner_box.left + owner_box.right) / 2, centre_y = (owner_box.top + owner_box.bottom) / 2;
    const int left = std::clamp<int>(centre_x - outer_width / 2, room.left,
                                     std::max<int>(room.left, room.right - outer_width));
    const int top = std::clamp<int>(centre_y - outer_height / 2, room.top,
                                    std::max<int>(room.top, room.bottom - outer_height));
    ::SetWindowPos(d.window, nullptr, left, top, outer_width, outer_height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::optional<orvenit::Recipe> pick_variation(HWND owner, const orvenit::Recipe& picture, platform::Color text_color) {
    Dialog d(picture, text_color);
    struct Cleanup {
        Dialog& d;
        HWND owner;
        ~Cleanup() {
            // The owner first, so that it takes the activation back.
            ::EnableWindow(owner, TRUE);
            if (d.window) ::DestroyWindow(d.window);
            if (d.font) ::DeleteObject(d.font);
        }
    } cleanup{d, owner};
    build(d, owner);
    run_modal(owner, d.window, d.cells.front(), d.done, [&d](const MSG& message) { return take_key(d, message); });
    return d.chosen;
}

}  // namespace win32
