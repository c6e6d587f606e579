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
#include "picture/picture.h"
#include "picture/picture_font.h"
#include "system/wide_text.h"

namespace win32 {

using platform::utf16;

namespace {

constexpr wchar_t class_name[] = L"OrvenitVariations";
constexpr DWORD window_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD window_style_ex = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// The cells' command identifiers: first_cell + the cell, then "Ďalšie".
constexpr int first_cell = 10, more_command = 30;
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
    HFONT font = nullptr;
    int magnification = 1;
    int caption_height = 0;
    std::optional<orvenit::Recipe> chosen;
    bool done = false;

    int side() const { return orvenit::Picture::side * magnification; }
    int cell_width() const { return side() + 2 * inset; }
    int cell_height() const { return cell_width() + caption_height; }

    int cell_of(HWND control) const {
        for (int i = 0; i < form::grid_cells; ++i)
            if (cells[std::size_t(i)] == control) return i;
        return -1;
    }
    void choose(int cell) {
        chosen = grid.recipe(cell);
        done = true;
    }
    // The cells' names follow the variations they show.
    void name_cells() {
        for (int i = 0; i < form::grid_cells; ++i) {
            ::SetWindowTextW(cells[std::size_t(i)], utf16(form::variation_name(grid.variation(i))).c_str());
            ::InvalidateRect(cells[std::size_t(i)], nullptr, FALSE);
        }
    }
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
    // 0xFFRRGGBB in memory is a 32-bit top-down DIB's blue, green, red, unused.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width();
    info.bmiHeader.biHeight = -picture.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, inset, inset, d.side(), d.side(), 0, 0, picture.width(), picture.height(), picture.data(),
                    &info, DIB_RGB_COLORS, SRCCOPY);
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
            } else if (id == IDCANCEL) {
                d->done = true;
            }
            return 0;
        }
        case WM_CLOSE: d->done = true; return 0;
        default: break;
    }
    return ::DefWindowProcW(window, message, w, l);
}

void register_class() {
    static const bool registered = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = procedure;
        c.hInstance = ::GetModuleHandleW(nullptr);
        c.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        c.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        c.lpszClassName = class_name;
        return ::RegisterClassExW(&c) != 0;
    }();
    if (!registered) throw std::runtime_error("cannot register the grid's window class");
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
        ::SetFocus(d.cells[std::size_t(form::moved_cell(focused < 0 ? 0 : focused, m))]);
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

// The room of the screen the owner is on.
RECT work_area(HWND owner) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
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
    d.magnification = form::grid_magnification(
        room.right - room.left, room.bottom - room.top, frame_width,
        frame_height + form::grid_side * d.caption_height + button_height + form::grid_gap);

    for (int i = 0; i < form::grid_cells; ++i) {
        const int x = inset + (i % form::grid_side) * d.cell_width(),
                  y = inset + (i / form::grid_side) * d.cell_height();
        d.cells[std::size_t(i)] = ::CreateWindowExW(
            0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, x, y, d.cell_width(), d.cell_height(),
            d.window, reinterpret_cast<HMENU>(INT_PTR(first_cell + i)), instance, nullptr);
        if (!d.cells[std::size_t(i)]) throw std::runtime_error("cannot create the grid of variations");
    }
    const int width = form::grid_width(d.magnification);
    const int grid_bottom = inset + form::grid_side * d.cell_height();
    d.more = ::CreateWindowExW(0, L"BUTTON", utf16(form::text(form::Text::more_variations)).c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, width - inset - button_width,
                               grid_bottom + inset, button_width, button_height, d.window,
                               reinterpret_cast<HMENU>(INT_PTR(more_command)), instance, nullptr);
    if (!d.more) throw std::runtime_error("cannot create the grid of variations");
    ::SendMessageW(d.more, WM_SETFONT, WPARAM(d.font), FALSE);
    d.name_cells();

    // Centred on the owner's screen, the whole window in its room.
    RECT outer{0, 0, width, grid_bottom + 2 * inset + button_height};
    ::AdjustWindowRectExForDpi(&outer, window_style, FALSE, window_style_ex, dpi);
    const int outer_width = outer.right - outer.left, outer_height = outer.bottom - outer.top;
    const int left = std::max<int>(room.left, room.left + (room.right - room.left - outer_width) / 2);
    const int top = std::max<int>(room.top, room.top + (room.bottom - room.top - outer_height) / 2);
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
    ::EnableWindow(owner, FALSE);
    ::ShowWindow(d.window, SW_SHOW);
    ::SetFocus(d.cells.front());

    MSG message;
    while (!d.done) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the quit is for the main loop.
            if (got == 0) ::PostQuitMessage(int(message.wParam));
            break;
        }
        if (take_key(d, message) || ::IsDialogMessageW(d.window, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return d.chosen;
}

}  // namespace win32
