// Key presses injected through the XTEST extension as fast as the X server
// takes them, timed until the window shows what the last one leads to.
//
//   key_burst WINDOW FIRST PRESSES [X Y W H]
//
// WINDOW is an X window id; its focused slider gets the presses. FIRST is
// Right or Left, the way the slider can move two steps from where it stands.
// The presses alternate FIRST and back, then end with FIRST, FIRST: every one
// of them moves the slider, and only the last leads to a position (two steps
// away) that the window shows at no other time.
//
// Which pixels tell that position apart is learnt first, slowly: the window
// is shown the start, one step and two steps twice over, and the pixels that
// are the same both times at two steps and differ from the start or from one
// step are the ones watched. X Y W H limits them to a rectangle of the window
// that holds nothing random (a picture's random plants change at every
// redraw, and may look the same twice by chance).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Image = std::vector<std::uint32_t>;

Display* display = nullptr;
Window window = 0;
int width = 0, height = 0;

// The pixels of a rectangle of the window, row after row.
Image capture(int left, int top, int w, int h) {
    XImage* image = XGetImage(display, window, left, top, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "key_burst: cannot read the window's pixels\n");
        std::exit(1);
    }
    Image pixels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
            // The usual 24-bit screen: the row as it is.
            std::memcpy(pixels.data() + std::size_t(y) * std::size_t(w),
                        image->data + std::size_t(y) * std::size_t(image->bytes_per_line), std::size_t(w) * 4);
            continue;
        }
        for (int x = 0; x < w; ++x)
            pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint32_t(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return pixels;
}

Image capture() { return capture(0, 0, width, height); }

void press(KeyCode key) {
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
}

// The window once it has stopped changing.
Image settled() {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    Image before = capture();
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Image now = capture();
        if (now == before) return now;
        before = std::move(now);
    }
    std::fprintf(stderr, "key_burst: the window never stopped changing\n");
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc != 4 && argc != 8) || (std::strcmp(argv[2], "Right") != 0 && std::strcmp(argv[2], "Left") != 0)) {
        std::fprintf(stderr, "usage: key_burst WINDOW Right|Left PRESSES [X Y W H]\n");
        return 2;
    }
    window = Window(std::strtoul(argv[1], nullptr, 0));
    const int presses = std::atoi(argv[3]);
    if (presses < 2 || presses % 2 != 0) {
        std::fprintf(stderr, "key_burst: PRESSES must be even and at least 2\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "key_burst: cannot open the display\n");
        return 1;
    }
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        std::fprintf(stderr, "key_burst: the X server has no XTEST\n");
        return 1;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "key_burst: no window %s\n", argv[1]);
        return 1;
    }
    width = attributes.width;
    height = attributes.height;
    int area_x = 0, area_y = 0, area_w = width, area_h = height;
    if (argc == 8) {
        area_x = std::atoi(argv[4]);
        area_y = std::atoi(argv[5]);
        area_w = std::atoi(argv[6]);
        area_h = std::atoi(argv[7]);
    }
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);

    const bool to_right = std::strcmp(argv[2], "Right") == 0;
    const KeyCode forth = XKeysymToKeycode(display, to_right ? XK_Right : XK_Left);
    const KeyCode back = XKeysymToKeycode(display, to_right ? XK_Left : XK_Right);
    const auto slowly = [](KeyCode key) {
        press(key);
        XSync(display, False);
        return settled();
    };

    const Image start1 = settled();
    const Image one1 = slowly(forth);
    const Image two1 = slowly(forth);
    slowly(back);
    const Image start2 = slowly(back);
    const Image one2 = slowly(forth);
    const Image two2 = slowly(forth);
    slowly(back);
    const Image start3 = slowly(back);

    // Watched: the pixels the same both times at two steps. Read while the
    // burst runs: only the rectangle around those of them that differ from
    // the start or one step, and not more often than every millisecond, so
    // that the watching takes neither the X server nor the processor from the
    // window.
    std::vector<std::size_t> watched;
    int left = width, top = height, right = -1, bottom = -1;
    for (std::size_t i = 0; i < two1.size(); ++i) {
        const int px = int(i % std::size_t(width)), py = int(i / std::size_t(width));
        if (px < area_x || px >= area_x + area_w || py < area_y || py >= area_y + area_h) continue;
        if (two1[i] != two2[i]) continue;
        watched.push_back(i);
        if (two1[i] != start1[i] || two1[i] != one1[i]) {
            const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const auto shows_two = [&](const Image& image) {
        for (std::size_t i : watched)
            if (image[i] != two1[i]) return false;
        return true;
    };
    for (const Image* other : {&start1, &start2, &start3, &one1, &one2})
        if (right < 0 || shows_two(*other)) {
            std::fprintf(stderr, "key_burst: two steps look like the start or one step; nothing to watch\n");
            return 1;
        }
    const int box_w = right - left + 1, box_h = bottom - top + 1;
    std::vector<std::pair<std::size_t, std::uint32_t>> in_box;
    for (std::size_t i : watched) {
        const int x = int(i % std::size_t(width)), y = int(i / std::size_t(width));
        if (x >= left && x <= right && y >= top && y <= bottom)
            in_box.push_back({std::size_t(y - top) * std::size_t(box_w) + std::size_t(x - left), two1[i]});
    }
    const auto box_shows_two = [&] {
        const Image box = capture(left, top, box_w, box_h);
        for (const auto& [i, pixel] : in_box)
            if (box[i] != pixel) return false;
        return true;
    };

    const auto t0 = Clock::now();
    for (int i = 0; i < presses - 2; ++i) press(i % 2 == 0 ? forth : back);
    press(forth);
    press(forth);
    XFlush(display);
    const auto deadline = t0 + std::chrono::minutes(2);
    while (!box_shows_two()) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "key_burst: the last press never showed\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    // The rest of the window must agree, or the box was not enough.
    if (!shows_two(settled())) {
        std::fprintf(stderr, "key_burst: the window went on past two steps\n");
        return 1;
    }
    std::printf("%d presses in %.3f s: %.0f presses/s\n", presses, seconds, presses / seconds);
    XCloseDisplay(display);
    return 0;
}
