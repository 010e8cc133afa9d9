/*
 * Acts as a separate X client over one Xlib connection, opened by the constructor and closed by
 * the destructor. The other methods use that connection without checking it, so a caller must see
 * connected() return true first. Xlib buffers requests, so the methods that change something end
 * with XSync and return only once the server has processed them; the queries wait for their reply
 * anyway.
 */
#include "X11Host.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vorka::testing {
namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }
int ignoreErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

X11Host::X11Host() {
    display_ = XOpenDisplay(nullptr);
    // Xlib's default handler ends the process on a protocol error, for example when a window is
    // already gone. The handler is global to the process, so it also covers other connections
    // opened here.
    if (display_) XSetErrorHandler(ignoreErrors);
}

X11Host::~X11Host() {
    if (display_) XCloseDisplay(dpy(display_));
}

uint64_t X11Host::createWindow(const std::string& title, int width, int height) {
    Display* d = dpy(display_);
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, 0, 0x203040);
    XStoreName(d, w, title.c_str());
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

void X11Host::destroyWindow(uint64_t window) {
    XDestroyWindow(dpy(display_), static_cast<Window>(window));
    XSync(dpy(display_), False);
}

void X11Host::sendClose(uint64_t window) {
    Display* d = dpy(display_);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(window);
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(d, static_cast<Window>(window), False, NoEventMask, &e);
    XSync(d, False);
}

uint32_t X11Host::pixel(uint64_t window, int x, int y) {
    XImage* image = XGetImage(dpy(display_), static_cast<Window>(window), x, y, 1, 1, AllPlanes, ZPixmap);
    // The mask below keeps real pixels at or under 0xFFFFFF, so this value can't match one.
    if (!image) return 0xFFFFFFFFu;  // no such pixel: unlike any colour
    const auto value = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return value;
}

bool X11Host::hasScreenColormap(uint64_t window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(dpy(display_), static_cast<Window>(window), &attributes) || !attributes.screen)
        return false;
    return attributes.colormap == DefaultColormapOfScreen(attributes.screen);
}

std::vector<uint64_t> X11Host::children(uint64_t window) {
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<uint64_t> out;
    if (XQueryTree(dpy(display_), static_cast<Window>(window), &root, &parent, &list, &count) && list) {
        // No children gives a null list, so an empty result can also mean that the query failed.
        out.assign(list, list + count);
        XFree(list);
    }
    return out;
}

bool X11Host::keyboardFree() {
    Display* d = dpy(display_);
    const int r = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
    // The grab is only a probe: kept any longer, it would itself block the program's next grab.
    if (r == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    return r == GrabSuccess;
}

bool X11Host::pointerFree() {
    Display* d = dpy(display_);
    const int r = XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0L, 0L,
                               CurrentTime);
    if (r == GrabSuccess) XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return r == GrabSuccess;
}

void X11Host::sync() { XSync(dpy(display_), False); }

}  // namespace vorka::testing
