/*
 * Reduces pictures to a small shared palette and dithers them to palette indices. buildPalette
 * counts colours in a coarse histogram, splits them by weighted median cut, refines the centres
 * with k-means and returns a sorted list. A Quantizer holds such a palette and a lookup cache; its
 * dithering variants end in run, which diffuses error and leaves pinned pixels alone. HeldDither
 * adds memory across frames, pinning pixels whose colour has barely changed so that their dither
 * pattern does not flicker.
 */
#include "toolkit/Quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace assetgen {

namespace {

// Perceptual weights for distances: the eye is most sensitive to green, least to blue.
constexpr float kWr = 3.0f, kWg = 4.0f, kWb = 2.0f;

// One occupied histogram cell; w is the compressed pixel count that the splitting and averaging
// below work with.
struct Bin {
    float r, g, b;  // mean colour of the bin
    float w;        // weight
};

// A group of bins that median cut may split in two.
struct Box {
    std::vector<Bin> bins;
    // Ranks boxes for splitting by their widest perceptual extent times the root of their weight,
    // so both spread and population count. A box of fewer than two bins scores -1 and is never
    // chosen, as the search starts from 0.
    float score() const {
        if (bins.size() < 2) return -1;
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        float wsum = 0;
        for (const Bin& b : bins) {
            lo[0] = std::min(lo[0], b.r), hi[0] = std::max(hi[0], b.r);
            lo[1] = std::min(lo[1], b.g), hi[1] = std::max(hi[1], b.g);
            lo[2] = std::min(lo[2], b.b), hi[2] = std::max(hi[2], b.b);
            wsum += b.w;
        }
        const float ext = std::max({(hi[0] - lo[0]) * std::sqrt(kWr), (hi[1] - lo[1]) * std::sqrt(kWg),
                                    (hi[2] - lo[2]) * std::sqrt(kWb)});
        return ext * std::sqrt(wsum);
    }
    // The channel to split along: the one with the widest extent after weighting, with ties going
    // to red, then green.
    int axis() const {
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (const Bin& b : bins) {
            const float v[3] = {b.r, b.g, b.b};
            for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
        }
        // The roots match the squared distance used elsewhere. A red range of 100 counts as 173
        // and a green range of 90 as 180, so green is split.
        const float e[3] = {(hi[0] - lo[0]) * std::sqrt(kWr), (hi[1] - lo[1]) * std::sqrt(kWg),
                            (hi[2] - lo[2]) * std::sqrt(kWb)};
        return e[0] >= e[1] && e[0] >= e[2] ? 0 : (e[1] >= e[2] ? 1 : 2);
    }
};

float channel(const Bin& b, int a) { return a == 0 ? b.r : (a == 1 ? b.g : b.b); }

}  // namespace

// Returns at most maxColours colours for a positive maxColours, and fewer when the sources hold
// few colours or centres round to the same value. The result is never empty.
std::vector<uint32_t> buildPalette(const std::vector<PaletteSource>& sources, int maxColours) {
    // Histogram on a 6-bit grid, keeping the mean colour of each bin.
    std::vector<std::array<double, 4>> hist(size_t(1) << 18, {0, 0, 0, 0});
    for (const PaletteSource& s : sources) {
        const QImage& img = *s.image;
        for (int y = 0; y < img.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
                // Six bits a channel make an 18-bit key: 200, 100, 50 becomes 50, 25, 12 and so
                // key 206412, within the 262144 cells.
                const uint32_t key = (uint32_t(r >> 2) << 12) | (uint32_t(g >> 2) << 6) | uint32_t(b >> 2);
                auto& h = hist[key];
                // Sums are weighted by source, so a source of weight 2 counts as if its pixels
                // appeared twice.
                h[0] += r * s.weight, h[1] += g * s.weight, h[2] += b * s.weight, h[3] += s.weight;
            }
        }
    }
    std::vector<Bin> bins;
    bins.reserve(hist.size());
    for (const auto& h : hist) {
        // Skipping empty cells also keeps the divisions below from dividing by zero. With the
        // power of 0.6, a colour with 100 times the pixels of another weighs only about 16 times
        // as much.
        if (h[3] <= 0) continue;
        // Soften the dominance of large flat areas so small bright details (flames) get colours.
        bins.push_back({float(h[0] / h[3]), float(h[1] / h[3]), float(h[2] / h[3]), float(std::pow(h[3], 0.6))});
    }
    // The first box takes a copy, so the sorting and cutting below leave bins whole for the
    // k-means pass.
    std::vector<Box> boxes{Box{bins}};
    // A palette of 16 is cut into 14 boxes, leaving two places for the extremes added later. At 4
    // or fewer every place goes to a box.
    const int boxesWanted = maxColours > 4 ? maxColours - 2 : maxColours;  // room for the two extremes
    while (static_cast<int>(boxes.size()) < boxesWanted) {
        int best = -1;
        float bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const float s = boxes[i].score();
            if (s > bestScore) bestScore = s, best = static_cast<int>(i);
        }
        // No box has anything left to split, so there are fewer colours than places.
        if (best < 0) break;
        Box& box = boxes[best];
        const int a = box.axis();
        std::sort(box.bins.begin(), box.bins.end(), [a](const Bin& p, const Bin& q) {
            const float cp = channel(p, a), cq = channel(q, a);
            if (cp != cq) return cp < cq;
            // Equal values on the chosen axis are ordered by the full colour, so the cut does not
            // depend on how the sort treats ties.
            return std::tie(p.r, p.g, p.b) < std::tie(q.r, q.g, q.b);
        });
        float total = 0;
        for (const Bin& b : box.bins) total += b.w;
        float acc = 0;
        size_t cut = 1;
        // Finds the weighted median. The loop stops before the last bin, so cut stays between 1
        // and size - 1 and both halves get something: weights 6, 1, 1 cut after the first bin,
        // weights 1, 1, 6 after the second.
        for (size_t i = 0; i + 1 < box.bins.size(); ++i) {
            acc += box.bins[i].w;
            if (acc >= total / 2) {
                cut = i + 1;
                break;
            }
            cut = i + 1;
        }
        Box upper{std::vector<Bin>(box.bins.begin() + static_cast<long>(cut), box.bins.end())};
        // box refers into boxes, so it must be shortened before push_back, which may move the
        // elements and leave the reference dangling.
        box.bins.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<std::array<float, 3>> centres;
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0, w = 0;
        for (const Bin& bin : box.bins) r += bin.r * bin.w, g += bin.g * bin.w, b += bin.b * bin.w, w += bin.w;
        // With no source pixels the only box is empty and gives no centre.
        if (w > 0) centres.push_back({float(r / w), float(g / w), float(b / w)});
    }
    // k-means refinement over the bins.
    for (int iter = 0; iter < 6; ++iter) {
        std::vector<std::array<double, 4>> acc(centres.size(), {0, 0, 0, 0});
        for (const Bin& bin : bins) {
            // Each bin goes to its nearest centre by weighted distance, the earlier centre winning
            // a tie.
            int best = 0;
            float bestD = 1e30f;
            for (size_t c = 0; c < centres.size(); ++c) {
                const float dr = bin.r - centres[c][0], dg = bin.g - centres[c][1], db = bin.b - centres[c][2];
                const float d = kWr * dr * dr + kWg * dg * dg + kWb * db * db;
                if (d < bestD) bestD = d, best = static_cast<int>(c);
            }
            acc[best][0] += bin.r * bin.w, acc[best][1] += bin.g * bin.w, acc[best][2] += bin.b * bin.w;
            acc[best][3] += bin.w;
        }
        // A centre that attracted no bins keeps its old place, which also avoids dividing by zero.
        for (size_t c = 0; c < centres.size(); ++c)
            if (acc[c][3] > 0)
                centres[c] = {float(acc[c][0] / acc[c][3]), float(acc[c][1] / acc[c][3]), float(acc[c][2] / acc[c][3])};
    }
    // Averaging pulls every centre inward; pin the darkest and the brightest colours present so
    // the deep shadows and the hottest flame cores keep their true values.
    auto lumOf = [](const Bin& b) { return kWr * b.r + kWg * b.g + kWb * b.b; };
    if (!bins.empty() && !centres.empty()) {
        // This comes after the refinement so that no averaging can move the two extremes. If there
        // is only one bin both point to it, and the duplicate is dropped when the palette is
        // built.
        const auto [lo, hi] = std::minmax_element(bins.begin(), bins.end(),
                                                  [&](const Bin& a, const Bin& b) { return lumOf(a) < lumOf(b); });
        for (const Bin* extreme : {&*lo, &*hi}) {
            if (static_cast<int>(centres.size()) < maxColours) centres.push_back({extreme->r, extreme->g, extreme->b});
        }
    }
    std::vector<uint32_t> pal;
    for (const auto& c : centres) {
        const int r = std::clamp(int(std::lround(c[0])), 0, 255);
        const int g = std::clamp(int(std::lround(c[1])), 0, 255);
        const int b = std::clamp(int(std::lround(c[2])), 0, 255);
        uint32_t v = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        if (v == 0) v = 0x020203;  // exact black stays free for colour keys
        if (std::find(pal.begin(), pal.end(), v) == pal.end()) pal.push_back(v);
    }
    // Runs from dark to light with ties broken by value, so the same set of colours always gets
    // the same indices.
    std::sort(pal.begin(), pal.end(), [](uint32_t a, uint32_t b) {
        auto lum = [](uint32_t c) { return 3 * ((c >> 16) & 0xff) + 4 * ((c >> 8) & 0xff) + 2 * (c & 0xff); };
        return lum(a) != lum(b) ? lum(a) < lum(b) : a < b;
    });
    if (pal.empty()) pal.push_back(0x020203);
    return pal;
}

// The palette must hold between 1 and 256 colours: run looks up an entry without checking for none
// and stores indices in 8 bits. The cache has a slot for each 6-bit cell, with -1 for one not yet
// looked up.
Quantizer::Quantizer(std::vector<uint32_t> palette) : palette_(std::move(palette)), cache_(1 << 18, -1) {}

// Finds the palette entry for a colour and remembers it per cell. Although const, it writes to
// cache_ without a lock, so threads must not share one Quantizer unguarded.
int Quantizer::nearest(int r, int g, int b) const {
    // Diffused error can push a channel outside 0 to 255, which would give a key beyond the cache.
    r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
    const size_t key = (size_t(r >> 2) << 12) | (size_t(g >> 2) << 6) | size_t(b >> 2);
    if (cache_[key] >= 0) return cache_[key];
    // Search with the bin's centre so the cached answer is the same whichever pixel filled it.
    const int cr = (r & ~3) + 2, cg = (g & ~3) + 2, cb = (b & ~3) + 2;
    int best = 0;
    int bestD = 1 << 30;
    for (size_t i = 0; i < palette_.size(); ++i) {
        const int dr = cr - int((palette_[i] >> 16) & 0xff), dg = cg - int((palette_[i] >> 8) & 0xff),
                  db = cb - int(palette_[i] & 0xff);
        // The same weights as kWr, kWg and kWb in whole numbers. The largest possible sum, 9 * 255
        // * 255 = 585225, lies well below the starting bestD.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestD) bestD = d, best = static_cast<int>(i);
    }
    cache_[key] = static_cast<int16_t>(best);
    return best;
}

// Floyd-Steinberg error diffusion over rows in alternating directions. fixedIdx, when given, needs
// one entry per pixel: -1 leaves the pixel free, anything else is the index to write.
IndexedImage Quantizer::run(const QImage& src, const std::vector<int>* fixedIdx) const {
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    IndexedImage out;
    out.width = w, out.height = h, out.palette = palette_;
    out.index.assign(static_cast<size_t>(w) * h, 0);
    // Pixel x keeps its incoming error at x + 1. errCur belongs to the row being drawn, errNext to
    // the one below.
    std::vector<std::array<float, 3>> errCur(w + 2), errNext(w + 2);
    constexpr float kStrength = 0.85f;  // a little under full diffusion keeps dark areas quiet
    for (int y = 0; y < h; ++y) {
        // After the swap this buffer still holds the errors of a row already drawn, so it is
        // cleared before collecting new ones.
        std::fill(errNext.begin(), errNext.end(), std::array<float, 3>{0, 0, 0});
        const bool ltr = (y % 2) == 0;
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int i = 0; i < w; ++i) {
            // Odd rows run from right to left, and dir below mirrors the weights with them, so the
            // error does not drift to one side as diagonal streaks.
            const int x = ltr ? i : w - 1 - i;
            const size_t p = static_cast<size_t>(y) * w + x;
            if (fixedIdx && (*fixedIdx)[p] >= 0) {
                out.index[p] = static_cast<uint8_t>((*fixedIdx)[p]);
                continue;  // no error enters or leaves a fixed pixel
            }
            const float want[3] = {qRed(row[x]) + errCur[x + 1][0], qGreen(row[x]) + errCur[x + 1][1],
                                   qBlue(row[x]) + errCur[x + 1][2]};
            const int idx = nearest(int(std::lround(want[0])), int(std::lround(want[1])), int(std::lround(want[2])));
            out.index[p] = static_cast<uint8_t>(idx);
            const uint32_t c = palette_[idx];
            const float got[3] = {float((c >> 16) & 0xff), float((c >> 8) & 0xff), float(c & 0xff)};
            const int dir = ltr ? 1 : -1;
            for (int k = 0; k < 3; ++k) {
                // Wanting 130 and getting 100 passes on 25.5, of which the next pixel receives
                // about 11.2. The clamp keeps a colour far from the palette from flooding its
                // neighbours: a miss of 100 spreads only 40.8.
                const float e = std::clamp(want[k] - got[k], -48.0f, 48.0f) * kStrength;
                auto spread = [&](std::vector<std::array<float, 3>>& buf, int xx, int yy, float f) {
                    // The share of a neighbour outside the picture or pinned is dropped, not
                    // handed to the others.
                    if (xx < 0 || xx >= w || yy >= h) return;
                    if (fixedIdx && (*fixedIdx)[static_cast<size_t>(yy) * w + xx] >= 0) return;
                    buf[xx + 1][k] += e * f;
                };
                spread(errCur, x + dir, y, 7.0f / 16);
                spread(errNext, x - dir, y + 1, 3.0f / 16);
                spread(errNext, x, y + 1, 5.0f / 16);
                spread(errNext, x + dir, y + 1, 1.0f / 16);
            }
        }
        std::swap(errCur, errNext);
    }
    return out;
}

IndexedImage Quantizer::dither(const QImage& img) const { return run(img, nullptr); }

// A list with every pixel free, to be filled by one or more pinMatching calls.
std::vector<int> Quantizer::unpinned(const QImage& cell) const {
    return std::vector<int>(static_cast<size_t>(cell.width()) * cell.height(), -1);
}

// Pins the pixels of cell that equal the reference picture at offset ox, oy to the index used
// there, so the cell blends into the dithered reference without a seam. refIdx must have the size
// of refRgb and use this palette.
void Quantizer::pinMatching(std::vector<int>& pinned, const QImage& cell, const QImage& refRgb,
                            const IndexedImage& refIdx, int ox, int oy) const {
    const QImage c = cell.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < c.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(c.constScanLine(y));
        for (int x = 0; x < c.width(); ++x) {
            const size_t at = static_cast<size_t>(y) * c.width() + x;
            const int sx = ox + x, sy = oy + y;
            // Pixels pinned earlier keep their index, so with several references the first match
            // wins. Parts of the cell beyond the reference stay free.
            if (pinned[at] >= 0 || sx < 0 || sy < 0 || sx >= refRgb.width() || sy >= refRgb.height()) continue;
            // Only the colour is compared; the mask drops the alpha byte.
            if ((row[x] & 0xffffff) == (refRgb.pixel(sx, sy) & 0xffffff))
                pinned[at] = refIdx.index[static_cast<size_t>(sy) * refIdx.width + sx];
        }
    }
}

IndexedImage Quantizer::ditherPinned(const QImage& cell, const std::vector<int>& pinned) const {
    return run(cell, &pinned);
}

IndexedImage Quantizer::ditherAgainst(const QImage& cell, const QImage& refRgb, const IndexedImage& refIdx, int ox,
                                      int oy) const {
    std::vector<int> pinned = unpinned(cell);
    pinMatching(pinned, cell, refRgb, refIdx, ox, oy);
    return ditherPinned(cell, pinned);
}

// pinned needs one entry per pixel of frame, and the caller's pins take precedence over holding.
// It is taken by value because the held pixels are added to it.
IndexedImage HeldDither::next(const QImage& frame, std::vector<int> pinned) {
    QImage now = frame.convertToFormat(QImage::Format_RGB32);
    // Without a previous result of the same size there is nothing to hold, and both loops are
    // skipped.
    const bool first = last_.index.empty() || last_.width != now.width() || last_.height != now.height();
    std::vector<bool> held(pinned.size(), false);
    for (int y = 0; y < now.height() && !first; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        const QRgb* was = reinterpret_cast<const QRgb*>(chosenFor_.constScanLine(y));
        for (int x = 0; x < now.width(); ++x) {
            const size_t at = static_cast<size_t>(y) * now.width() + x;
            const int idx = last_.index[at];
            // A pixel that last had the key index, or is exact black now, is left to its pin or to
            // fresh dithering.
            if (pinned[at] >= 0 || idx == keyIndex_ || (row[x] & 0xffffff) == 0) continue;
            const int d = std::max({std::abs(qRed(row[x]) - qRed(was[x])), std::abs(qGreen(row[x]) - qGreen(was[x])),
                                    std::abs(qBlue(row[x]) - qBlue(was[x]))});
            // The comparison is with the colour the index was chosen for, not with the last frame,
            // so slow drift cannot hide. With a tolerance of 6, a channel going 100, 104, 108 is
            // held at 104 but chosen anew at 108, which is 8 away from 100.
            if (d > tolerance_) continue;
            pinned[at] = idx;
            held[at] = true;
        }
    }
    // Dithering uses the frame's true colours, so the old ones are written into now only
    // afterwards.
    last_ = q_.ditherPinned(now, pinned);
    // What each index now stands for: a held pixel's still the old colour.
    for (int y = 0; y < now.height() && !first; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(now.scanLine(y));
        const QRgb* was = reinterpret_cast<const QRgb*>(chosenFor_.constScanLine(y));
        for (int x = 0; x < now.width(); ++x)
            if (held[static_cast<size_t>(y) * now.width() + x]) row[x] = was[x];
    }
    chosenFor_ = now;
    return last_;
}

}  // namespace assetgen
