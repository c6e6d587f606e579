#include "Unit1/win32/picture_view.h"

#include <algorithm>

#include "Unit1/win32/window_class.h"

namespace win32 {

namespace {

constexpr wchar_t class_name[] = L"OrvenitPicture";

// What a view shows, owned by the view: made with it, freed when it goes.
struct Shown {
    const platform::Bitmap* bitmap = nullptr;
    int magnification = 0;  // 0: the largest the view holds
};

Shown* shown_of(HWND view) { return reinterpret_cast<Shown*>(::GetWindowLongPtrW(view, GWLP_USERDATA)); }

// The face colour around the bitmap's block, so that no pixel of the view is
// left unpainted (Wine leaves such pixels black).
void fill_around(HDC dc, const RECT& view, int width, int height) {
    const HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    const RECT right{width, 0, view.right, view.bottom};
    const RECT below{0, height, std::min<LONG>(width, view.right), view.bottom};
    if (right.left < right.right) ::FillRect(dc, &right, face);
    if (below.top < below.bottom) ::FillRect(dc, &below, face);
}

void paint(HWND view) {
    PAINTSTRUCT ps;
    const HDC dc = ::BeginPaint(view, &ps);
    RECT r;
    ::GetClientRect(view, &r);
    const Shown* shown = shown_of(view);
    if (shown && shown->bitmap) {
        const platform::Bitmap& bitmap = *shown->bitmap;
        const int m = picture_magnification(view);
        draw_magnified(dc, bitmap, 0, 0, m);
        fill_around(dc, r, bitmap.width() * m, bitmap.height() * m);
    } else {
        fill_around(dc, r, 0, 0);
    }
    ::EndPaint(view, &ps);
}

LRESULT CALLBACK procedure(HWND view, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT: paint(view); return 0;
        case WM_ERASEBKGND: return 1;  // painting covers every pixel; no flicker of the background
        case WM_NCDESTROY:
            delete shown_of(view);
            ::SetWindowLongPtrW(view, GWLP_USERDATA, 0);
            break;
        default: break;
    }
    return ::DefWindowProcW(view, message, w, l);
}

}  // namespace

int picture_magnification(HWND view) {
    const Shown* shown = shown_of(view);
    if (!shown || !shown->bitmap) return 1;
    if (shown->magnification > 0) return shown->magnification;
    RECT r;
    ::GetClientRect(view, &r);
    return std::max(1, std::min(int(r.right) / shown->bitmap->width(), int(r.bottom) / shown->bitmap->height()));
}

HWND create_picture_view(HWND parent, const platform::Bitmap* bitmap) {
    // A class that cannot be registered makes no view: the caller says so.
    register_window_class(class_name, procedure);
    const HWND view = ::CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    if (view) ::SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Shown{bitmap, 0}));
    return view;
}

void set_picture(HWND view, const platform::Bitmap* bitmap) {
    if (Shown* shown = shown_of(view)) shown->bitmap = bitmap;
    ::InvalidateRect(view, nullptr, FALSE);
}

void set_magnification(HWND view, int magnification) {
    if (Shown* shown = shown_of(view)) shown->magnification = magnification;
    ::InvalidateRect(view, nullptr, FALSE);
}

void draw_magnified(HDC dc, const platform::Bitmap& bitmap, int left, int top, int magnification) {
    // 0xFFRRGGBB in memory is a 32-bit top-down DIB's blue, green, red, unused.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bitmap.width();
    info.bmiHeader.biHeight = -bitmap.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Whole blocks of pixels: the stretch repeats pixels, it never blends.
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, left, top, bitmap.width() * magnification, bitmap.height() * magnification, 0, 0,
                    bitmap.width(), bitmap.height(), bitmap.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace win32
