// An in-memory drawing surface: 32-bit XRGB pixels (0x00RRGGBB), rows top to bottom, one row
// directly after the other (the stride is the width). Sheets, the back buffer and snapshots are
// all surfaces; the Blitter draws between them. A surface made from a palettised picture keeps
// one colour number per pixel and its 256 colours (indexed) until something draws on it; only
// the Blitter reads or writes the pixels of such a surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vorka::display {

using platform::Picture;
using platform::Rect;

class Surface {
public:
    Surface() = default;
    // A surface of the given size filled with black. A width or height <= 0 makes an empty
    // surface; a size beyond what a 32-bit pixel count can hold raises error 7 (out of memory).
    Surface(std::string name, int width, int height);
    // A surface of the picture's size holding a copy of its pixels. A picture whose pixel count
    // does not match its size raises error 481 (invalid picture).
    static Surface fromPicture(std::string name, const Picture& p);
    // The same, taking the picture's pixels over instead of copying them.
    static Surface fromPicture(std::string name, Picture&& p);
    // A black surface over memory the window system provides for presenting (shared with the
    // display server, so a present copies nothing); an ordinary surface when it provides none.
    static Surface over(std::string name, int width, int height, std::shared_ptr<uint32_t> memory);

    // A copy holds its own pixels; a move keeps them where they are.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // The XRGB rows of a surface that is not indexed.
    uint32_t* row(int y) { return data_ + static_cast<size_t>(y) * width_; }
    const uint32_t* row(int y) const { return data_ + static_cast<size_t>(y) * width_; }
    uint32_t pixel(int x, int y) const { return indexed() ? palette_[indexRow(y)[x]] : row(y)[x]; }
    void setPixel(int x, int y, uint32_t value) {
        makeDirect();
        row(y)[x] = value;
    }
    void fill(uint32_t value);

    // One byte per pixel into palette() (256 colours)?
    bool indexed() const { return !indices_.empty(); }
    const uint8_t* indexRow(int y) const { return indices_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* palette() const { return palette_.data(); }
    // Turns an indexed surface into XRGB pixels of the same colours, before it is drawn on. Every
    // writer calls it first, so it also gives the surface a new stamp.
    void makeDirect();
    // Names what the surface holds: a number no surface of the process has held before, taken
    // anew by every write (see makeDirect), copy and move. Pixels seen under one stamp are the
    // pixels under that stamp for good, so a draw can tell an unchanged source without reading it.
    uint64_t stamp() const { return stamp_; }

    // The pixels as a read-only view, for presenting.
    platform::PixelView view() const;

    // Marks the surface as having a source colour key. The key is always colour 0 (exact black,
    // whatever the unused top byte holds); keyed blits from this surface skip those pixels.
    void setColorKey() { colorKeyed_ = true; }
    bool colorKeyed() const { return colorKeyed_; }

    // The whole surface as a rectangle (0, 0, width, height).
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

private:
    static uint64_t NewStamp();

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    bool colorKeyed_ = false;
    uint64_t stamp_ = NewStamp();
    std::vector<uint32_t> pixels_;      // the pixels, unless they live in provided memory or are indexed
    std::vector<uint8_t> indices_;      // colour numbers, when indexed
    std::vector<uint32_t> palette_;     // 256 colours, when indexed
    std::shared_ptr<uint32_t> memory_;  // provided memory, kept alive while the surface uses it
    uint32_t* data_ = nullptr;          // where the pixels are
};

// The colour key test: the red, green and blue bytes are all 0.
constexpr bool IsKeyColour(uint32_t pixel) { return (pixel & 0x00FFFFFFu) == 0; }

}  // namespace vorka::display
