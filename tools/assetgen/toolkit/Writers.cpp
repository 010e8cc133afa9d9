/*
 * Turns indexed pictures, animations, true-colour images and mono sound into GIF, BMP and WAV
 * files, and reads such files back. GIFs and BMPs are built whole in memory and reach the disk
 * through one shared function after encoding has succeeded, while WAV goes straight through
 * libsndfile. The animated encoder is a sequence: the constructor emits the header and loop
 * marker, each added frame emits the rectangle that changed since the one before, and finishing
 * emits the trailer. Its first failure sticks, so later calls report false. The readers accept a
 * narrow range of layouts and return an empty result for the rest.
 */
#include "toolkit/Writers.h"

#include <QImage>
#include <gif_lib.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {

// The smallest bit count, at least 1, whose power of two holds n colours: 1 or 2 colours give 1,
// 17 give 5, 256 give 8. GIF colour maps come only in such sizes.
int paletteBits(size_t n) {
    int bits = 1;
    while ((1u << bits) < n) ++bits;
    return bits;
}

// Bytes go out low first, as BMP requires, whatever the byte order of the machine.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
// Neither reader checks its bounds; the caller must know that the bytes from o on exist.
uint32_t get16(const std::vector<uint8_t>& b, size_t o) { return b[o] | (b[o + 1] << 8); }
uint32_t get32(const std::vector<uint8_t>& b, size_t o) { return get16(b, o) | (get16(b, o + 2) << 16); }

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        // Closed before removal, since some platforms will not delete a file that is open. The
        // half-written file would otherwise pass for a finished one.
        f.close();
        std::remove(path.c_str());
        return false;
    }
    return true;
}

// BITMAPFILEHEADER + BITMAPINFOHEADER for a bottom-up picture.
void bmpHeaders(std::vector<uint8_t>& b, int w, int h, int bpp, uint32_t paletteEntries, uint32_t imageSize) {
    // Where the pixels start: 54 for a picture without a palette, 54 + 1024 = 1078 with 256
    // entries of four bytes.
    const uint32_t offset = 14 + 40 + paletteEntries * 4;
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + imageSize);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<uint32_t>(w));
    // A positive height declares the bottom row first, so callers must append their rows in that
    // order.
    put32(b, static_cast<uint32_t>(h));
    put16(b, 1);
    put16(b, static_cast<uint32_t>(bpp));
    put32(b, 0);  // BI_RGB
    put32(b, imageSize);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, paletteEntries);
    put32(b, 0);
}

}  // namespace

namespace {
// A GIF colour map of 2^bits entries from a palette (the last colour repeats).
ColorMapObject* colourMap(const std::vector<uint32_t>& palette, int bits) {
    // Five colours need 3 bits and so 8 entries; the last three repeat the fifth colour. The
    // palette must not be empty, and the caller frees the map.
    const int count = 1 << bits;
    ColorMapObject* map = GifMakeMapObject(count, nullptr);
    if (!map) return nullptr;
    for (int i = 0; i < count; ++i) {
        const uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : palette.back();
        map->Colors[i].Red = (c >> 16) & 0xff;
        map->Colors[i].Green = (c >> 8) & 0xff;
        map->Colors[i].Blue = c & 0xff;
    }
    return map;
}

// A GIF encoder writing into memory; the file is written like any other once it is complete.
GifFileType* openInMemory(std::vector<uint8_t>& encoded) {
    int err = 0;
    // giflib takes a plain function pointer, so the lambda cannot capture and the vector travels
    // as UserData. It must outlive the GIF handle. Returning fewer bytes than len would count as a
    // failed write.
    return EGifOpen(&encoded, [](GifFileType* g, const GifByteType* data, int len) {
        auto* out = static_cast<std::vector<uint8_t>*>(g->UserData);
        out->insert(out->end(), data, data + len);
        return len;
    }, &err);
}
}  // namespace

bool writeGif(const std::string& path, const IndexedImage& img) {
    if (img.width <= 0 || img.height <= 0 || img.palette.empty() || img.palette.size() > 256) return false;
    const int bits = paletteBits(img.palette.size());
    ColorMapObject* map = colourMap(img.palette, bits);
    if (!map) return false;
    std::vector<uint8_t> encoded;
    GifFileType* gif = openInMemory(encoded);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    EGifSetGifVersion(gif, false);  // GIF87a: no extensions needed
    // Each step runs only if the one before it worked. The image passes no colour map of its own,
    // so it uses the screen's.
    bool ok = EGifPutScreenDesc(gif, img.width, img.height, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, img.width, img.height, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<size_t>(img.width));
    for (int y = 0; ok && y < img.height; ++y) {
        // Copied to a scratch row because giflib wants a writable line and masks the pixels in
        // place.
        for (int x = 0; x < img.width; ++x) line[x] = img.index[static_cast<size_t>(y) * img.width + x];
        ok = EGifPutLine(gif, line.data(), img.width) == GIF_OK;
    }
    int err = 0;
    // The close comes first in the expression so that it runs even after a failure; it writes the
    // trailer and releases the handle.
    ok = (EGifCloseFile(gif, &err) == GIF_OK) && ok;
    // giflib made its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    return ok && writeBytes(path, encoded);
}

// Lives on the heap, so the address handed to giflib as UserData stays valid for as long as the
// encoder owns it.
struct AnimatedGifEncoder::State {
    int width = 0, height = 0;
    Output out;
    GifFileType* gif = nullptr;
    // True while frames can be added; cleared by the first failure and by finish().
    bool ok = false;
    std::vector<uint8_t> previous;  // empty before the first frame
    // A scratch row as wide as the picture, reused for every row of every frame.
    std::vector<GifPixelType> line;
};

// Has no way to report failure: bad sizes, a bad palette or a giflib error leave ok false, and
// then add() and finish() return false. Output starts here, so out is called before the first
// frame is added.
AnimatedGifEncoder::AnimatedGifEncoder(int width, int height, const std::vector<uint32_t>& palette, Output out)
    : s_(std::make_unique<State>()) {
    s_->width = width, s_->height = height, s_->out = std::move(out);
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256) return;
    const int bits = paletteBits(palette.size());
    ColorMapObject* map = colourMap(palette, bits);
    if (!map) return;
    int err = 0;
    s_->gif = EGifOpen(s_.get(), [](GifFileType* g, const GifByteType* data, int len) {
        auto* state = static_cast<State*>(g->UserData);
        if (!state->out) return len;  // abandoned: what the close writes goes nowhere
        return state->out(data, static_cast<size_t>(len)) ? len : 0;
    }, &err);
    if (s_->gif) {
        // The loop marker and the frame delays are extensions, which need GIF89a.
        EGifSetGifVersion(s_->gif, true);
        s_->ok = EGifPutScreenDesc(s_->gif, width, height, bits, 0, map) == GIF_OK;
        // Loop for ever.
        const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // A block id of 1, then a 16-bit repeat count, low byte first, where 0 means without end.
        const GifByteType loop[] = {1, 0, 0};
        s_->ok = s_->ok && EGifPutExtensionLeader(s_->gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
                 EGifPutExtensionBlock(s_->gif, sizeof netscape, netscape) == GIF_OK &&
                 EGifPutExtensionBlock(s_->gif, sizeof loop, loop) == GIF_OK &&
                 EGifPutExtensionTrailer(s_->gif) == GIF_OK;
    }
    GifFreeMapObject(map);
    s_->line.resize(static_cast<size_t>(width));
}

// Dropping the sink before closing matters: closing writes a trailer, and an encoder destroyed
// without finish() must not send it on. After finish() the handle is null and nothing is left to
// close.
AnimatedGifEncoder::~AnimatedGifEncoder() {
    int err = 0;
    s_->out = nullptr;
    if (s_->gif) EGifCloseFile(s_->gif, &err);
}

// Takes the indices of the full picture, not just the changed part, and keeps them for comparison
// with the next frame. They refer to the palette given to the constructor. A wrong size ends the
// whole animation, not only this frame.
bool AnimatedGifEncoder::add(std::vector<uint8_t> index, int delayCs) {
    const int w = s_->width, h = s_->height;
    if (!s_->ok || index.size() != static_cast<size_t>(w) * h) return s_->ok = false;
    // The box of what changed since the previous frame (the whole first frame).
    int x0 = 0, y0 = 0, x1 = w - 1, y1 = h - 1;
    if (!s_->previous.empty()) {
        // Starts as an inside-out box that any changed pixel overrides. Changes at (3, 5) and (7,
        // 6) give x 3 to 7 and y 5 to 6, an image of 5 by 2.
        x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (index[i] == s_->previous[i]) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing changed: one pixel carries the delay
    }
    GraphicsControlBlock gcb{};
    // Leaves the earlier picture in place, which is what allows a frame to carry only its changed
    // box.
    gcb.DisposalMode = DISPOSE_DO_NOT;
    // In hundredths of a second. Many viewers replace delays below 2 with a much longer one.
    gcb.DelayTime = std::max(2, delayCs);
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    bool ok = EGifPutExtension(s_->gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
              EGifPutImageDesc(s_->gif, x0, y0, x1 - x0 + 1, y1 - y0 + 1, false, nullptr) == GIF_OK;
    for (int y = y0; ok && y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) s_->line[x - x0] = index[static_cast<size_t>(y) * w + x];
        ok = EGifPutLine(s_->gif, s_->line.data(), x1 - x0 + 1) == GIF_OK;
    }
    // Moved only after the rows above have been read from it.
    s_->previous = std::move(index);
    return s_->ok = ok;
}

// Closing writes the trailer, so the output is complete only after this returns true. The handle
// is closed even when a frame failed, and a second call returns false.
bool AnimatedGifEncoder::finish() {
    if (!s_->gif) return false;
    int err = 0;
    const bool closed = EGifCloseFile(s_->gif, &err) == GIF_OK;
    s_->gif = nullptr;
    const bool ok = s_->ok && closed;
    s_->ok = false;
    return ok;
}

// All frames are shown with the first frame's palette; palettes in later frames are not looked at,
// so their indices must already mean the same colours.
bool writeAnimatedGif(const std::string& path, const std::vector<AnimationFrame>& frames) {
    if (frames.empty()) return false;
    const IndexedImage& first = frames.front().image;
    std::vector<uint8_t> encoded;
    AnimatedGifEncoder gif(first.width, first.height, first.palette, [&](const uint8_t* data, size_t size) {
        encoded.insert(encoded.end(), data, data + size);
        return true;
    });
    bool ok = true;
    for (const AnimationFrame& f : frames) {
        // Sizes are compared as well as the index count, since a 4 by 6 frame has as many pixels
        // as a 6 by 4 one.
        ok = f.image.width == first.width && f.image.height == first.height && gif.add(f.image.index, f.delayCs);
        if (!ok) break;
    }
    // finish() stands first so that it runs whatever ok says; the file is touched only if
    // everything before succeeded.
    return gif.finish() && ok && writeBytes(path, encoded);
}

// Returns the first image alone, and only if it covers the whole screen; otherwise the result
// stays empty. The palette comes back at its stored size, so a picture written with 5 colours
// returns with 8.
IndexedImage readGif(const std::string& path) {
    IndexedImage out;
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    if (!gif) return out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1) {
        const SavedImage& im = gif->SavedImages[0];
        // An image's own colour map takes precedence over the one shared by the file.
        const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
        if (map && im.ImageDesc.Left == 0 && im.ImageDesc.Top == 0 && im.ImageDesc.Width == gif->SWidth &&
            im.ImageDesc.Height == gif->SHeight) {
            out.width = gif->SWidth;
            out.height = gif->SHeight;
            // Copied out because closing the file frees the raster.
            out.index.assign(im.RasterBits, im.RasterBits + static_cast<size_t>(out.width) * out.height);
            for (int i = 0; i < map->ColorCount; ++i)
                out.palette.push_back((uint32_t(map->Colors[i].Red) << 16) | (uint32_t(map->Colors[i].Green) << 8) |
                                      map->Colors[i].Blue);
        }
    }
    DGifCloseFile(gif, &err);
    return out;
}

bool writeBmp8(const std::string& path, const IndexedImage& img) {
    if (img.width <= 0 || img.height <= 0 || img.palette.empty() || img.palette.size() > 256) return false;
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 8.
    const uint32_t stride = (static_cast<uint32_t>(img.width) + 3u) & ~3u;
    std::vector<uint8_t> b;
    bmpHeaders(b, img.width, img.height, 8, 256, stride * img.height);
    // The full 256 entries are written whatever the palette's size, with the spare ones black.
    // Each is stored as blue, green, red and a zero byte.
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = i < static_cast<int>(img.palette.size()) ? img.palette[i] : 0;
        b.push_back(c & 0xff);
        b.push_back((c >> 8) & 0xff);
        b.push_back((c >> 16) & 0xff);
        b.push_back(0);
    }
    for (int y = img.height - 1; y >= 0; --y) {
        const uint8_t* row = &img.index[static_cast<size_t>(y) * img.width];
        b.insert(b.end(), row, row + img.width);
        b.resize(b.size() + (stride - img.width), 0);
    }
    return writeBytes(path, b);
}

bool writeBmp24(const std::string& path, const QImage& src) {
    if (src.isNull()) return false;
    // RGB32 makes each pixel one QRgb, which the row cast below depends on.
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    // Three bytes per pixel, rounded up to a multiple of four: a width of 5 gives 15, then 16.
    const uint32_t stride = (static_cast<uint32_t>(img.width()) * 3u + 3u) & ~3u;
    std::vector<uint8_t> b;
    bmpHeaders(b, img.width(), img.height(), 24, 0, stride * img.height());
    for (int y = img.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const size_t start = b.size();
        for (int x = 0; x < img.width(); ++x) {
            b.push_back(qBlue(row[x]));
            b.push_back(qGreen(row[x]));
            b.push_back(qRed(row[x]));
        }
        b.resize(start + stride, 0);
    }
    return writeBytes(path, b);
}

namespace {
// The null image is the sign of failure; the reason is optional, and why is left untouched when a
// read succeeds.
QImage refuseBmp(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return {};
}
}  // namespace

QImage readBmp(const std::string& path, std::string* why) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return refuseBmp(why, "cannot be opened");
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // With 54 bytes present, every header field read below at a fixed position lies inside the
    // buffer.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return refuseBmp(why, "not a BMP file");
    const uint64_t offset = get32(b, 10);
    const auto w = static_cast<int32_t>(get32(b, 18));
    // Read as signed, so a top-down file, which stores a negative height, is turned away by the
    // range check.
    const auto h = static_cast<int32_t>(get32(b, 22));
    const int bpp = static_cast<int>(get16(b, 28));
    if (bpp != 8 && bpp != 24) return refuseBmp(why, "neither 8-bit nor 24-bit");
    // Bottom-up rows of a size a picture of ours can have; the limit keeps every size below in 64 bits.
    constexpr int32_t kLargest = 1 << 15;
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest) return refuseBmp(why, "width or height out of range");
    const uint64_t stride = bpp == 8 ? ((uint64_t(w) + 3) & ~uint64_t(3)) : ((uint64_t(w) * 3 + 3) & ~uint64_t(3));
    // A count of 0 in an 8-bit file stands for the full 256.
    uint64_t colours = get32(b, 46);
    if (bpp == 8 && colours == 0) colours = 256;
    // The palette must end before the pixels begin: 256 colours need an offset of at least 54 +
    // 1024 = 1078.
    if (bpp == 8 && (colours > 256 || 54 + colours * 4 > offset)) return refuseBmp(why, "palette out of place");
    // Checked once for the whole picture, so the loops below can index rows without further tests.
    if (offset < 54 || offset + stride * uint64_t(h) > b.size()) return refuseBmp(why, "shorter than its pixels");
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull()) return refuseBmp(why, "too large to hold");
    for (int y = 0; y < h; ++y) {
        // The file's last row is the picture's top one, so y = 0 reads row h - 1.
        const uint8_t* row = &b[offset + static_cast<uint64_t>(h - 1 - y) * stride];
        QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (bpp == 24) {
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else {
                const size_t p = 54 + static_cast<size_t>(row[x]) * 4;
                // An index past the palette gives black; p would then point beyond the entries, so
                // it is used only after the comparison.
                out[x] = row[x] < colours ? qRgb(b[p + 2], b[p + 1], b[p]) : qRgb(0, 0, 0);
            }
        }
    }
    return img;
}

// Samples outside -1 to 1 are clipped, not scaled down. Empty sound or a rate of 0 or less writes
// nothing.
bool writeWav16(const std::string& path, const Wave& wave) {
    if (wave.samples.empty() || wave.rate <= 0) return false;
    SF_INFO info{};
    info.samplerate = wave.rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    std::vector<short> pcm(wave.samples.size());
    for (size_t i = 0; i < pcm.size(); ++i) {
        // Clamping comes before scaling so that the rounded value fits a short: 1 gives 32767, -1
        // gives -32767 and 0.5 gives 16384.
        const float v = std::clamp(wave.samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<short>(std::lround(v));
    }
    // A short count means failure, and the partial file is removed once it is closed.
    const bool ok = sf_write_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size())) ==
                    static_cast<sf_count_t>(pcm.size());
    sf_close(f);
    if (!ok) std::remove(path.c_str());
    return ok;
}

// Anything but mono 16-bit PCM gives back a default Wave, the same as a file that cannot be
// opened.
Wave readWav16(const std::string& path) {
    Wave w;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return w;
    if (info.channels == 1 && (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16) {
        std::vector<short> pcm(static_cast<size_t>(info.frames));
        const sf_count_t n = sf_read_short(f, pcm.data(), info.frames);
        w.rate = info.samplerate;
        // Sized by what was actually read, which can be less than the header's frame count.
        w.samples.resize(static_cast<size_t>(n));
        for (sf_count_t i = 0; i < n; ++i) w.samples[i] = pcm[i] / 32768.0f;
    }
    sf_close(f);
    return w;
}

QImage toQImage(const IndexedImage& img) {
    QImage out(img.width, img.height, QImage::Format_RGB32);
    for (int y = 0; y < img.height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Format_RGB32 expects the top byte to be 0xff, as qRgb() sets it, so pixels made here
        // compare equal to pixels made that way.
        for (int x = 0; x < img.width; ++x) row[x] = 0xff000000u | img.rgbAt(x, y);
    }
    return out;
}

}  // namespace assetgen
