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

private:
    IndexedImage run(const QImage& img, const std::vector<int>* fixedIdx) const;
    std::vector<uint32_t> palette_;
    mutable std::vector<int16_t> cache_;  // 6-bit-per-channel lookup of nearest()
};

}  // namespace assetgen
