#include "Unit1/win32/picture_view.h"

#include <algorithm>

namespace win32 {

namespace {

constexpr wchar_t class_name[] = L"OrvenitPicture";

const platform::Bitmap* bitmap_of(HWND view) {
    return reinterpret_cast<const platform::Bitmap*>(::GetWindowLongPtrW(view, GWLP_USERDATA));
}

void paint(HWND view) {
    PAINTSTRUCT ps;
    const HDC dc = ::BeginPaint(view, &ps);
    if (const platform::Bitmap* bitmap = bitmap_of(view)) {
        RECT r;
        ::GetClientRect(view, &r);
        const int m = picture_magnification(r.right, r.bottom, *bitmap);
        // 0xFFRRGGBB in memory is a 32-bit top-down DIB's blue, green, red, unused.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = bitmap->width();
        info.bmiHeader.biHeight = -bitmap->height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // Whole blocks of pixels: the stretch repeats pixels, it never blends.
        ::SetStretchBltMode(dc, COLORONCOLOR);
        ::StretchDIBits(dc, 0, 0, bitmap->width() * m, bitmap->height() * m, 0, 0, bitmap->width(), bitmap->height(),
                        bitmap->data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    ::EndPaint(view, &ps);
}

LRESULT CALLBACK procedure(HWND view, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_PAINT: paint(view); return 0;
        case WM_ERASEBKGND: return 1;  // the picture covers what it shows; no flicker of the background
        default: return ::DefWindowProcW(view, message, w, l);
    }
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
    (void)registered;
}

}  // namespace

int picture_magnification(int view_width, int view_height, const platform::Bitmap& bitmap) {
    return std::max(1, std::min(view_width / bitmap.width(), view_height / bitmap.height()));
}

HWND create_picture_view(HWND parent, const platform::Bitmap* bitmap) {
    register_class();
    const HWND view = ::CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    if (view) ::SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
    return view;
}

void set_picture(HWND view, const platform::Bitmap* bitmap) {
    ::SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
    ::InvalidateRect(view, nullptr, FALSE);
}

}  // namespace win32
