// Drops a file onto a window as a file manager does, by the XDND protocol
// (version 5): enter with the type text/uri-list, a position, and on the
// target's acceptance the drop, whose data (the file's URI) the target then
// asks for; done when the target says it has finished.
//   drop-file WINDOW-ID X Y FILE
// X and Y: the point in the window, which must be XDND-aware. Exit status 0
// when the target took the drop, 1 when it refused it, 2 on any other
// failure (no answer within 10 s among them).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long version = 5;

Display* display = nullptr;
Window source = 0, target = 0;

[[noreturn]] void stop(const char* why) {
    std::fprintf(stderr, "drop-file: %s\n", why);
    std::exit(2);
}

Atom atom(const char* name) { return XInternAtom(display, name, False); }

// The file as a URI: every byte but the unreserved ones and '/' percent-encoded.
std::string file_uri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "\r\n";
}

void send(const char* message, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = atom(message);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(source);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &e);
    XFlush(display);
}

// The next event, within the deadline.
XEvent next_event() {
    for (int waited = 0; !XPending(display); ++waited) {
        if (waited == 100) stop("the target did not answer within 10 s");
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval tick{0, 100000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &tick);
    }
    XEvent e;
    XNextEvent(display, &e);
    return e;
}

// The server's time now, as the selection and the messages need one.
Time server_time() {
    XChangeProperty(display, source, atom("DROP_FILE_TIME"), XA_STRING, 8, PropModeAppend, nullptr, 0);
    for (;;) {
        const XEvent e = next_event();
        if (e.type == PropertyNotify && e.xproperty.window == source) return e.xproperty.time;
    }
}

// Hands the URI to whoever asks for the selection in a type it has.
void answer(const XSelectionRequestEvent& request, const std::string& uri) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    const Atom property = request.property ? request.property : request.target;
    if (request.target == atom("text/uri-list")) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uri.data()), int(uri.size()));
        reply.xselection.property = property;
    } else if (request.target == atom("TARGETS")) {
        const Atom types[] = {atom("TARGETS"), atom("text/uri-list")};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(types), 2);
        reply.xselection.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: drop-file WINDOW-ID X Y FILE\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display) stop("cannot open the display");
    target = std::strtoul(argv[1], nullptr, 0);
    const std::string uri = file_uri(argv[4]);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, target, DefaultRootWindow(display), std::atoi(argv[2]), std::atoi(argv[3]), &x, &y,
                          &child);

    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, source, PropertyChangeMask);
    const Time time = server_time();
    XSetSelectionOwner(display, atom("XdndSelection"), source, time);
    if (XGetSelectionOwner(display, atom("XdndSelection")) != source) stop("cannot own the XdndSelection");

    send("XdndEnter", version << 24, long(atom("text/uri-list")), 0, 0);
    send("XdndPosition", 0, (long(x) << 16) | long(y), long(time), long(atom("XdndActionCopy")));
    bool dropped = false;
    for (;;) {
        XEvent e = next_event();
        if (e.type == SelectionRequest) {
            answer(e.xselectionrequest, uri);
        } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus")) {
            if (dropped) continue;
            if (!(e.xclient.data.l[1] & 1)) {
                send("XdndLeave", 0, 0, 0, 0);
                XSync(display, False);
                std::fprintf(stderr, "drop-file: the window refuses the drop\n");
                return 1;
            }
            send("XdndDrop", 0, long(time), 0, 0);
            dropped = true;
        } else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished")) {
            // Version 5: bit 0 of l[1] tells whether the target took the drop.
            const bool taken = (e.xclient.data.l[1] & 1) != 0;
            XCloseDisplay(display);
            if (!taken) std::fprintf(stderr, "drop-file: the window did not take the drop\n");
            return taken ? 0 : 1;
        }
    }
}
