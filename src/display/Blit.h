// Copies between surfaces: the stretched Blt, the unstretched BltFast and drawing a picture.
// Every operation is reported to the drawing probe before any pixel changes, so a probe that
// fails an operation (by throwing a RuntimeError) leaves the destination as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "display/Surface.h"
#include "platform/Platform.h"

namespace vorka::display {

namespace bltflags {
constexpr uint32_t Wait = 0x1000000;    // wait until the device is free (Blt)
constexpr uint32_t KeySrc = 0x8000;     // skip the source's key colour (Blt)
constexpr uint32_t Plain = Wait;
constexpr uint32_t Keyed = Wait | KeySrc;
constexpr uint32_t FastWait = 16;       // wait until the device is free (BltFast)
}  // namespace bltflags

// The flag value of a source colour key, as reported for Blitter::setColorKey.
constexpr uint32_t ColorKeySrcBlt = 8;

class Blitter {
public:
    explicit Blitter(platform::DrawProbe& probe) : probe_(probe) {}

    // Stretched copy, nearest-neighbour: destination column i of the rectangle takes source
    // column srcRect.x + floor((2i + 1) * srcRect.w / (2 * dstRect.w)) (the source pixel under
    // the centre of the destination pixel), rows alike. With KeySrc, source pixels whose RGB is
    // exactly 0 are skipped. Both rectangles are clipped to their surfaces: an overhang never
    // fails, and the part inside is drawn with the same mapping as unclipped. A width or height
    // <= 0 draws nothing. dst may be src.
    void blt(Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags);

    // The same in two steps: the report to the probe, then the drawing. The drawing may be kept
    // to a window of the destination (`only`): inside it, exactly the pixels of the whole draw.
    void reportBlt(const Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags);
    void drawBlt(Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags,
                 const Rect* only = nullptr);

    // Draws `under` plain and `over` keyed onto one destination rectangle: the pixels of
    // drawBlt(under, Plain) followed by drawBlt(over, Keyed), in one pass over the destination
    // when both map alike (a figure on the backdrop it stands in front of). Reports nothing.
    void drawOver(Surface& dst, Rect dstRect, const Surface& under, Rect underRect, const Surface& over,
                  Rect overRect, const Rect* only = nullptr);

    // Unstretched copy of srcRect to (x, y), with memmove semantics: dst may be src and the
    // rectangles may overlap. Clipped to both surfaces like blt.
    void bltFast(Surface& dst, int x, int y, const Surface& src, Rect srcRect, uint32_t flags);

    // Draws a picture at its own size at the top-left corner, clipped to the surface.
    void drawPicture(Surface& dst, const Picture& p);

    // Gives the surface its source colour key (colour 0), reported as a ColorKey operation.
    void setColorKey(Surface& surface);

private:
    // The source columns of the destination columns [first, first + n) of a blit.
    void mapColumns(long long first, int n, long long sPos, long long sLen, long long dLen);
    // Source row sy stretched to n pixels into `out`; `shift` moves the mapped columns right.
    void stretchRow(uint32_t* out, const Surface& src, int sy, int n, int shift = 0);
    // The same, or the source row itself where it needs no change (`scratch` unused).
    const uint32_t* stretchedRow(uint32_t* scratch, const Surface& src, int sy, int n, int shift = 0);

    platform::DrawProbe& probe_;
    // Column mapping of the current blit, and scratch rows; kept between blits so a tick's blits
    // do not allocate.
    bool sameWidth_ = true;
    int firstColumn_ = 0;
    std::vector<int> columnMap_;
    std::vector<int> runStarts_;  // an upscale's runs: where each starts in the span, then its end
    int longestRun_ = 0;
    std::vector<uint32_t> rowBuffer_;
};

}  // namespace vorka::display
