/*
 * Writes the Motif hints property straight to the X server, past Qt; without X11 support compiled
 * in, the function is empty.
 */
#include "platform_qt/fixed_frame.h"

#include <QGuiApplication>

#ifdef ORVENIT_X11
#include <X11/Xlib.h>
#endif

namespace platform {

void offer_fixed_frame([[maybe_unused]] QWidget* window) {
#ifdef ORVENIT_X11
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when Qt runs on another platform plugin, such as Wayland, even in a build with X11
    // support.
    if (!x11 || !x11->display()) return;
    Display* display = x11->display();
    // The Motif hints: flags, functions, decorations, input mode, status.
    enum : unsigned long {
        hints_functions = 1ul << 0,
        hints_decorations = 1ul << 1,
        function_move = 1ul << 2,
        function_minimize = 1ul << 3,
        function_close = 1ul << 5,
        decoration_border = 1ul << 1,
        decoration_title = 1ul << 3,
        decoration_menu = 1ul << 4,
        decoration_minimize = 1ul << 5,
    };
    // The first word says which of the next ones count; here it is 3, for functions (44) and
    // decorations (58).
    const unsigned long hints[5] = {hints_functions | hints_decorations,
                                    function_move | function_minimize | function_close,
                                    decoration_border | decoration_title | decoration_menu | decoration_minimize, 0, 0};
    const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // Xlib takes format 32 data as an array of long, even where long has 64 bits, so the hints
    // must stay unsigned long. winId() creates the native window if there is none yet.
    XChangeProperty(display, Window(window->winId()), motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    // Xlib buffers requests; this sends the change now.
    XFlush(display);
#endif
}

}  // namespace platform
