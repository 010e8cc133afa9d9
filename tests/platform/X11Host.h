// A second X client for the tests of the real platform on X11: it owns foreign windows (like a
// desktop's preview host) and checks grabs from outside the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorka::testing {

class X11Host {
public:
    X11Host();  // connects to $DISPLAY
    ~X11Host();
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    bool connected() const { return display_ != nullptr; }
    // A mapped top-level window with WM_NAME set to the title.
    uint64_t createWindow(const std::string& title, int width, int height);
    void destroyWindow(uint64_t window);
    // Sends WM_PROTOCOLS / WM_DELETE_WINDOW, the close request of X11 clients.
    void sendClose(uint64_t window);
    std::vector<uint64_t> children(uint64_t window);
    // Can another client take the keyboard / the pointer right now?
    bool keyboardFree();
    bool pointerFree();
    // The 0xRRGGBB pixel a window shows at (x, y), as the server has it.
    uint32_t pixel(uint64_t window, int x, int y);
    // Does the window use its screen's default colormap?
    bool hasScreenColormap(uint64_t window);
    void sync();

private:
    void* display_ = nullptr;
};

}  // namespace vorka::testing
