// Qt headers first: Xlib defines macros (None, Bool, Status...) that collide with Qt's names.
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "platform/qt/X11Support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <map>
#include <vector>

namespace vorka::qtplatform::x11 {
namespace {

Display* display() {
    auto* app = qGuiApp;
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x = app->nativeInterface<QNativeInterface::QX11Application>();
    return x ? x->display() : nullptr;
}

// Swallows the errors of a request aimed at a window that may be gone.
int g_errors = 0;
int countError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display* d) : d_(d) {
        XSync(d_, False);
        g_errors = 0;
        old_ = XSetErrorHandler(countError);
    }
    ~ErrorTrap() {
        XSync(d_, False);
        XSetErrorHandler(old_);
    }
    bool failed() {
        XSync(d_, False);
        return g_errors != 0;
    }

private:
    Display* d_;
    XErrorHandler old_;
};

std::string textProperty(Display* d, Window w, Atom property, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) != Success)
        return {};
    std::string out;
    if (data && actual != 0 && format == 8) out.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return out;
}

bool hasCaption(Display* d, Window w, const std::string& caption, Atom netName, Atom utf8) {
    if (textProperty(d, w, netName, utf8) == caption) return true;
    return textProperty(d, w, XA_WM_NAME, AnyPropertyType) == caption;
}

std::vector<Window> children(Display* d, Window w) {
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<Window> out;
    if (XQueryTree(d, w, &root, &parent, &list, &count) && list) {
        out.assign(list, list + count);
        XFree(list);
    }
    return out;
}

}  // namespace

bool available() { return display() != nullptr; }

uint64_t rootWindow() {
    Display* d = display();
    return d ? static_cast<uint64_t>(DefaultRootWindow(d)) : 0;
}

uint64_t virtualRoot() {
    Display* d = display();
    if (!d) return 0;
    ErrorTrap trap(d);  // windows may vanish while we look
    const Atom vroot = XInternAtom(d, "__SWM_VROOT", False);
    for (Window top : children(d, DefaultRootWindow(d))) {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, top, vroot, 0, 1, False, XA_WINDOW, &actual, &format, &count, &after, &data) !=
            Success)
            continue;
        Window found = 0;
        if (data && actual == XA_WINDOW && format == 32 && count == 1) found = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
        if (found) return found;
    }
    return 0;
}

std::vector<Monitor> monitors() {
    std::vector<Monitor> out;
    Display* d = display();
    if (!d) return out;
    int count = 0;
    if (XRRMonitorInfo* list = XRRGetMonitors(d, DefaultRootWindow(d), True, &count)) {
        for (int i = 0; i < count; ++i) {
            const Monitor m{list[i].x, list[i].y, list[i].width, list[i].height};
            if (list[i].primary) out.insert(out.begin(), m);
            else out.push_back(m);
        }
        XRRFreeMonitors(list);
    }
    if (out.size() > 1) return out;
    int heads = 0;
    if (XineramaIsActive(d)) {
        if (XineramaScreenInfo* info = XineramaQueryScreens(d, &heads)) {
            if (heads > 1) {
                out.clear();
                for (int i = 0; i < heads; ++i)
                    out.push_back({info[i].x_org, info[i].y_org, info[i].width, info[i].height});
            }
            XFree(info);
        }
    }
    return out;
}

int xftDpi() {
    Display* d = display();
    if (!d) return 0;
    const char* resources = XResourceManagerString(d);  // as the server had it when we connected
    if (!resources) return 0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return 0;
    char* type = nullptr;
    XrmValue value{};
    int dpi = 0;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = static_cast<int>(QByteArray(value.addr).trimmed().toDouble() + 0.5);  // C locale
    XrmDestroyDatabase(database);
    return dpi > 0 ? dpi : 0;
}

bool findTopLevel(const std::string& caption) {
    Display* d = display();
    if (!d) return false;
    ErrorTrap trap(d);  // windows may vanish while we look
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    for (int s = 0; s < ScreenCount(d); ++s) {
        for (Window top : children(d, RootWindow(d, s))) {
            if (hasCaption(d, top, caption, netName, utf8)) return true;
            // Under a reparenting window manager the client window sits inside a frame.
            for (Window inner : children(d, top))
                if (hasCaption(d, inner, caption, netName, utf8)) return true;
        }
    }
    return false;
}

bool isWindow(uint64_t window) {
    Display* d = display();
    if (!d || window == 0) return false;
    ErrorTrap trap(d);
    XWindowAttributes attributes{};
    const Status ok = XGetWindowAttributes(d, static_cast<Window>(window), &attributes);
    return ok != 0 && !trap.failed();
}

bool windowSize(uint64_t window, int& width, int& height) {
    Display* d = display();
    if (!d || window == 0) return false;
    ErrorTrap trap(d);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, static_cast<Window>(window), &attributes) == 0 || trap.failed()) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool grabInput(uint64_t window) {
    Display* d = display();
    if (!d || window == 0) return false;
    const auto w = static_cast<Window>(window);
    const int keyboard = XGrabKeyboard(d, w, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    const int pointer = XGrabPointer(d, w, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                     GrabModeAsync, GrabModeAsync, 0L, 0L, CurrentTime);
    XFlush(d);
    if (keyboard != GrabSuccess || pointer != GrabSuccess) {
        if (keyboard == GrabSuccess) XUngrabKeyboard(d, CurrentTime);
        if (pointer == GrabSuccess) XUngrabPointer(d, CurrentTime);
        XFlush(d);
        return false;
    }
    return true;
}

void releaseInput() {
    Display* d = display();
    if (!d) return;
    XUngrabKeyboard(d, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    // Waited for: once this returns the server has let go, and any other client may grab.
    XSync(d, False);
}

void useScreenColormap(uint64_t window) {
    Display* d = display();
    if (!d || window == 0) return;
    ErrorTrap trap(d);
    const auto w = static_cast<Window>(window);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, w, &attributes) == 0 || !attributes.screen) return;
    if (attributes.visual != DefaultVisualOfScreen(attributes.screen)) return;  // its colours need its own map
    const Colormap screenMap = DefaultColormapOfScreen(attributes.screen);
    if (attributes.colormap != screenMap) XSetWindowColormap(d, w, screenMap);
}

void keepAbove(uint64_t window) {
    Display* d = display();
    if (!d || window == 0) return;
    ErrorTrap trap(d);
    const auto w = static_cast<Window>(window);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, w, &attributes) == 0) return;
    // _NET_WM_STATE add _NET_WM_STATE_ABOVE, for a window manager that honours it.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_ABOVE", False));
    e.xclient.data.l[2] = 0;
    e.xclient.data.l[3] = 1;
    XSendEvent(d, attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XRaiseWindow(d, w);
}

namespace {
// Pixels go to the server over a connection of their own. Waiting for the server to have read a
// frame then wakes only the thread that waits: on Qt's connection the reply is read by Qt's event
// thread, which has to wake the main thread in turn, twice the scheduling every tick. Window ids
// are the server's, so the windows Qt made are drawn on from here. Errors on this connection (a
// window destroyed while a frame was on its way) go to Qt's error handler, which ignores them.
// Without a second connection (the server refuses one) everything goes through Qt's.
Display* drawingDisplay() {
    static Display* const own = [] {
        Display* qt = display();
        return qt ? XOpenDisplay(DisplayString(qt)) : nullptr;
    }();
    return own ? own : display();
}

// What drawing on one of our windows needs, asked of the server once per window.
struct Target {
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    bool trueColour = false;
};
std::map<Window, Target>& targets() {
    static std::map<Window, Target> all;
    return all;
}
Target* targetOf(Display* d, Window w) {
    auto it = targets().find(w);
    if (it != targets().end()) return &it->second;
    // Qt may not have sent the window's creation yet: the drawing connection would not know it.
    if (d != display()) XSync(display(), False);
    ErrorTrap trap(d);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, w, &attributes) == 0 || trap.failed()) return nullptr;
    Target t;
    t.visual = attributes.visual;
    t.depth = attributes.depth;
    t.trueColour = (t.depth == 24 || t.depth == 32) && t.visual && t.visual->red_mask == 0xFF0000 &&
                   t.visual->green_mask == 0xFF00 && t.visual->blue_mask == 0xFF;
    t.gc = XCreateGC(d, w, 0, nullptr);
    XSetForeground(d, t.gc, BlackPixel(d, DefaultScreen(d)));
    return &targets().emplace(w, t).first->second;
}
}  // namespace

namespace {
// A block of pixels the X server reads straight from our memory.
struct SharedSegment {
    XShmSegmentInfo info{};
    XImage* image = nullptr;
};
std::map<const uint32_t*, SharedSegment*>& segments() {
    static std::map<const uint32_t*, SharedSegment*> all;
    return all;
}
bool g_sharedPutPending = false;

void release(Display* d, SharedSegment* s) {
    if (d && s->info.shmaddr) XShmDetach(d, &s->info);
    if (d) XSync(d, False);
    if (s->image) {
        s->image->data = nullptr;
        XDestroyImage(s->image);
    }
    if (s->info.shmaddr) shmdt(s->info.shmaddr);
    delete s;
}
}  // namespace

std::shared_ptr<uint32_t> sharedPixels(int width, int height) {
    Display* d = drawingDisplay();
    if (!d || width <= 0 || height <= 0 || !XShmQueryExtension(d)) return nullptr;
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    const int depth = DefaultDepth(d, screen);
    if (depth != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return nullptr;
    auto* s = new SharedSegment;
    s->image = XShmCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &s->info,
                               static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!s->image || s->image->bytes_per_line != width * 4 || s->image->bits_per_pixel != 32) {
        release(nullptr, s);
        return nullptr;
    }
    s->info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(s->image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (s->info.shmid < 0) {
        release(nullptr, s);
        return nullptr;
    }
    void* at = shmat(s->info.shmid, nullptr, 0);
    shmctl(s->info.shmid, IPC_RMID, nullptr);  // gone as soon as both sides let go
    if (at == reinterpret_cast<void*>(-1)) {
        release(nullptr, s);
        return nullptr;
    }
    s->info.shmaddr = s->image->data = static_cast<char*>(at);
    s->info.readOnly = True;
    {
        ErrorTrap trap(d);  // a display on another machine cannot share memory with us
        XShmAttach(d, &s->info);
        if (trap.failed()) {
            s->info.shmaddr = nullptr;
            shmdt(at);
            release(nullptr, s);
            return nullptr;
        }
    }
    auto* pixels = reinterpret_cast<uint32_t*>(at);
    segments()[pixels] = s;
    return std::shared_ptr<uint32_t>(pixels, [](uint32_t* p) {
        auto it = segments().find(p);
        if (it == segments().end()) return;
        release(drawingDisplay(), it->second);
        segments().erase(it);
    });
}

bool putPixels(uint64_t window, const platform::PixelView& source, platform::Rect from, int x, int y) {
    Display* d = drawingDisplay();
    if (!d || !window || !source.pixels) return false;
    // Clipped to the pixels there are.
    if (from.x < 0) x -= from.x, from.w += from.x, from.x = 0;
    if (from.y < 0) y -= from.y, from.h += from.y, from.y = 0;
    from.w = std::min(from.w, source.width - from.x);
    from.h = std::min(from.h, source.height - from.y);
    if (from.w <= 0 || from.h <= 0) return true;
    Target* t = targetOf(d, static_cast<Window>(window));
    if (!t || !t->trueColour) return false;
    if (auto it = segments().find(source.pixels); it != segments().end() && t->depth == it->second->image->depth &&
                                                  source.stride == source.width) {
        XShmPutImage(d, static_cast<Window>(window), t->gc, it->second->image, from.x, from.y, x, y,
                     static_cast<unsigned>(from.w), static_cast<unsigned>(from.h), False);
        g_sharedPutPending = true;
        return true;
    }
    // An image over the program's own memory: nothing is copied before the request is sent.
    XImage* image = XCreateImage(d, t->visual, static_cast<unsigned>(t->depth), ZPixmap, 0,
                                 const_cast<char*>(reinterpret_cast<const char*>(source.pixels)),
                                 static_cast<unsigned>(source.width), static_cast<unsigned>(source.height), 32,
                                 source.stride * 4);
    if (!image) return false;
    image->byte_order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
    XPutImage(d, static_cast<Window>(window), t->gc, image, from.x, from.y, x, y, static_cast<unsigned>(from.w),
              static_cast<unsigned>(from.h));
    image->data = nullptr;  // the memory is the program's
    XDestroyImage(image);
    return true;
}

void fillBlack(uint64_t window, int x, int y, int width, int height) {
    Display* d = drawingDisplay();
    if (!d || !window || width <= 0 || height <= 0) return;
    if (Target* t = targetOf(d, static_cast<Window>(window)))
        XFillRectangle(d, static_cast<Window>(window), t->gc, x, y, static_cast<unsigned>(width),
                       static_cast<unsigned>(height));
}

void forget(uint64_t window) {
    Display* d = drawingDisplay();
    auto it = targets().find(static_cast<Window>(window));
    if (it == targets().end()) return;
    if (d && it->second.gc) XFreeGC(d, it->second.gc);
    targets().erase(it);
}

void flush() {
    Display* d = drawingDisplay();
    if (!d) return;
    // The server reads shared pixels when it gets to the request: wait for it, so the next tick
    // does not draw into what it is still reading.
    if (g_sharedPutPending) XSync(d, False);
    else XFlush(d);
    g_sharedPutPending = false;
}

}  // namespace vorka::qtplatform::x11
