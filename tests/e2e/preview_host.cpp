// A stand-in for a desktop's preview area in the end-to-end runs: one mapped X window of the
// given size at (x, y). Prints its id in decimal, then keeps the window until standard input
// closes or says "close" (a WM_DELETE_WINDOW request to the window's first child) or "quit";
// "destroy" destroys the window at once and waits for the end of input. With "vroot" the window names itself the virtual root, as a screen-saver daemon's window does.
//   preview_host WIDTH HEIGHT [X Y [vroot]]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: preview_host WIDTH HEIGHT [X Y [vroot]]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "preview_host: no X display\n");
        return 1;
    }
    const unsigned w = static_cast<unsigned>(std::atoi(argv[1])), h = static_cast<unsigned>(std::atoi(argv[2]));
    const int x = argc > 4 ? std::atoi(argv[3]) : 100, y = argc > 4 ? std::atoi(argv[4]) : 100;
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, w, h, 0, 0, 0x203040);
    XStoreName(d, window, "Preview host");
    if (argc > 5 && std::string(argv[5]) == "vroot") {
        const long id = static_cast<long>(window);
        XChangeProperty(d, window, XInternAtom(d, "__SWM_VROOT", False), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&id), 1);
    }
    XMapWindow(d, window);
    XSync(d, False);
    std::printf("%lu\n", static_cast<unsigned long>(window));
    std::fflush(stdout);

    std::string line;
    bool destroyed = false;
    while (std::getline(std::cin, line) && line != "quit") {
        if (line == "destroy" && !destroyed) {
            XDestroyWindow(d, window);
            XSync(d, False);
            destroyed = true;
        }
        if (line != "close" || destroyed) continue;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(d, window, &root, &parent, &children, &count) && count > 0) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = children[0];
            e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
            XSendEvent(d, children[0], False, NoEventMask, &e);
            XSync(d, False);
        }
        if (children) XFree(children);
    }
    if (!destroyed) XDestroyWindow(d, window);
    XCloseDisplay(d);
    return 0;
}
