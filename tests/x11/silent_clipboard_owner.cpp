// Takes the clipboard and never answers, as a program that hangs: every
// request for the clipboard's content is written to standard output, the
// name of the asked-for format a line, and left without a reply. The first
// line, "owner", says that the clipboard is taken. Runs until it is killed or
// another program takes the clipboard.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "silent-clipboard-owner: cannot open the display\n");
        return 1;
    }
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "silent-clipboard-owner: cannot take the clipboard\n");
        return 1;
    }
    std::puts("owner");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear) return 0;
        if (event.type != SelectionRequest) continue;
        char* name = XGetAtomName(display, event.xselectionrequest.target);
        std::puts(name ? name : "(no name)");
        std::fflush(stdout);
        if (name) XFree(name);
    }
}
