// The few X11 requests Qt has no API for: looking at other clients' windows, input grabs that
// keep the desktop away from the saver, and the state of a foreign host window. Requests about
// windows and the grab go through Qt's own X connection, so that our windows and the grab belong
// to one client; the pixels put on our windows go through a second connection of their own (see
// the .cpp). Without an X display (for instance Qt's offscreen platform) every call is a harmless
// no-op.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vorka::qtplatform::x11 {

// True when Qt runs on X11 and its display connection is available.
bool available();

// Is there a top-level window (a child of the root, or a client window one level below a
// window-manager frame) whose WM_NAME or _NET_WM_NAME is exactly the caption?
bool findTopLevel(const std::string& caption);

// The X resource Xft.dpi (the desktop's font resolution) rounded to whole dots per inch, 0 when
// it is not set or there is no X.
int xftDpi();

bool isWindow(uint64_t window);
// Size of a window's inside, false when it does not exist.
bool windowSize(uint64_t window, int& width, int& height);

// Grabs keyboard and pointer for a window of ours. Events for our other windows still reach them
// (owner events), everything else goes to this window. False when the server refused (for example
// because the window is not yet viewable).
bool grabInput(uint64_t window);
void releaseInput();

// The root window of the default screen, 0 without X.
uint64_t rootWindow();
// The virtual root a screen-saver daemon (or a window manager) put over the root window: the
// window a child of the root names in its __SWM_VROOT property. 0 when there is none, or no X.
uint64_t virtualRoot();

// The monitors of the default screen in root-window pixels, the primary one first: RandR's
// monitors, or Xinerama's heads where RandR knows only one (nested and virtual servers). Empty
// without X or when neither says anything.
struct Monitor {
    int x = 0, y = 0, width = 0, height = 0;
};
std::vector<Monitor> monitors();

// Gives a window of ours the screen's default colormap when it uses the default visual. Qt gives
// its windows a colormap of its own; programs that read the screen colormap by colormap (xwd
// among them) then take overlapping windows of that one colormap from the lowest of them, whose
// covered part the server does not keep, and a dialog over another reads as black.
void useScreenColormap(uint64_t window);

// Asks the window manager (if any) to keep the window above others and raises it.
void keepAbove(uint64_t window);

// Pixel memory shared with the X server (MIT-SHM), so putPixels from it copies nothing; null
// without X or without the extension (a remote display).
std::shared_ptr<uint32_t> sharedPixels(int width, int height);

// Puts a rectangle of 32-bit 0x00RRGGBB pixels on a window at (x, y), straight from their memory.
// Falls back to nothing on a screen whose visual is not 24-bit true colour (false then).
bool putPixels(uint64_t window, const platform::PixelView& source, platform::Rect from, int x, int y);
void fillBlack(uint64_t window, int x, int y, int width, int height);
// Drops what was kept for drawing on a window (before it is destroyed).
void forget(uint64_t window);

void flush();

}  // namespace vorka::qtplatform::x11
