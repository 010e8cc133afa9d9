// Palette design and error diffusion. A scene's files share one palette, and a cell cut from the
// scene is dithered against the scene's background so that every pixel the actor leaves alone
// gets exactly the background's palette index: plain blits then show no seam.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

#include "toolkit/Writers.h"

namespace assetgen {

struct PaletteSource {
    const QImage* image = nullptr;  // RGB32
    float weight = 1.0f;
};

// Up to maxColours colours (median cut, refined by k-means) chosen for the given pictures.
// Exact black is never chosen: it is reserved as the colour key of keyed sheets.
std::vector<uint32_t> buildPalette(const std::vector<PaletteSource>& sources, int maxColours = 256);

class Quantizer {
public:
    explicit Quantizer(std::vector<uint32_t> palette);

    const std::vector<uint32_t>& palette() const { return palette_; }
    int nearest(int r, int g, int b) const;

    // Serpentine Floyd-Steinberg over the whole picture.
    IndexedImage dither(const QImage& img) const;
    // Dither `cell`, which was cut at (ox, oy) from a scene whose background is `refRgb` (already
    // dithered as `refIdx`). Pixels equal to the background take its indices; error diffuses only
    // among the pixels that differ.
    IndexedImage ditherAgainst(const QImage& cell, const QImage& refRgb, const IndexedImage& refIdx, int ox,
                               int oy) const;
    // The same in two steps, so a cell can be held to more than one reference: `pinMatching` gives
    // every pixel of `cell` not pinned yet (-1 in `pinned`) whose colour equals the reference's at
    // (ox, oy) on the reference's index; `ditherPinned` keeps the pinned indices and diffuses the
    // error only among the rest. An animation's frame held to the frame before it keeps the
    // indices of every pixel that did not change, so the frames differ only where the picture does
    // (error diffusion alone scatters a small change over the whole cell).
    std::vector<int> unpinned(const QImage& cell) const;
    void pinMatching(std::vector<int>& pinned, const QImage& cell, const QImage& refRgb, const IndexedImage& refIdx,
                     int ox, int oy) const;
    IndexedImage ditherPinned(const QImage& cell, const std::vector<int>& pinned) const;

private:
    IndexedImage run(const QImage& img, const std::vector<int>* fixedIdx) const;
    std::vector<uint32_t> palette_;
    mutable std::vector<int16_t> cache_;  // 6-bit-per-channel lookup of nearest()
};

// The frames of one animation, dithered in order. A pixel keeps the index it had in the frame
// before while its colour stays within `tolerance` (on every channel) of the colour that index was
// chosen for: a figure that leans or breathes by a fraction of a pixel changes most of its shading
// by a level or two, and dithering those afresh would scatter new indices over the whole figure,
// which then shimmers and is redrawn whole every tick. Measured from the colour the index was
// chosen for, not from the frame before, so a slow fade cannot creep further than `tolerance`.
// The key colour is never held, nor held on to: a pixel that turns to or from exact black is new.
class HeldDither {
public:
    HeldDither(const Quantizer& q, int tolerance, int keyIndex = -1)
        : q_(q), tolerance_(tolerance), keyIndex_(keyIndex) {}
    // `pinned` as for Quantizer::ditherPinned (pixels already given an index).
    IndexedImage next(const QImage& frame, std::vector<int> pinned);

private:
    const Quantizer& q_;
    int tolerance_, keyIndex_;
    IndexedImage last_;
    QImage chosenFor_;  // per pixel, the colour its index in last_ was chosen for
};

}  // namespace assetgen
