#include "platform/qt/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace vorka::qtplatform {

namespace {
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

bool LooksLikeGif(const platform::RegularFile& file) {
    char magic[4] = {};
    return file.readAt(0, magic, 4) == 4 && std::memcmp(magic, "GIF8", 4) == 0;
}

// giflib reads through this: the file's bytes in blocks, so that its many small reads (a byte for
// each record type, up to 255 for each block of data) are not one system call each.
class GifSource {
public:
    explicit GifSource(const platform::RegularFile& file) : file_(file), buffer_(64 * 1024) {}

    static int read(GifFileType* gif, GifByteType* out, int count) {
        return static_cast<GifSource*>(gif->UserData)->take(out, count);
    }

private:
    int take(GifByteType* out, int count) {
        int given = 0;
        while (given < count) {
            if (at_ == filled_) {
                filled_ = file_.readAt(offset_, buffer_.data(), buffer_.size());
                offset_ += static_cast<off_t>(filled_);
                at_ = 0;
                if (filled_ == 0) break;
            }
            const size_t n = std::min(filled_ - at_, static_cast<size_t>(count - given));
            std::memcpy(out + given, buffer_.data() + at_, n);
            at_ += n;
            given += static_cast<int>(n);
        }
        return given;
    }

    const platform::RegularFile& file_;
    std::vector<GifByteType> buffer_;
    off_t offset_ = 0;
    size_t filled_ = 0, at_ = 0;
};

uint32_t Xrgb(const GifColorType& c) { return (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue; }

bool TooLarge(long long width, long long height) { return width * height > kMaxPicturePixels; }

// Reads up to the first image's descriptor, past any extensions before it; false when the file
// ends or breaks first.
bool FindFirstImage(GifFileType* gif) {
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_OK;
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
        while (block)
            if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    }
}

}  // namespace

std::optional<platform::Picture> DecodeGif(const platform::RegularFile& file, const ReserveBytes& reserve) {
    if (!LooksLikeGif(file)) return std::nullopt;
    GifSource source(file);
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, &GifSource::read, &error));
    // The screen is refused before anything else is read, the image before any of it is decoded.
    if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0 || TooLarge(gif->SWidth, gif->SHeight) ||
        !FindFirstImage(gif.get()))
        throw RuntimeError(err::InvalidPicture);
    const GifImageDesc desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    const int width = gif->SWidth, height = gif->SHeight;
    if (!map || desc.Width <= 0 || desc.Height <= 0 || TooLarge(desc.Width, desc.Height))
        throw RuntimeError(err::InvalidPicture);
    platform::Picture p;
    p.width = width;
    p.height = height;
    p.palette.assign(256, 0u);
    const int colours = std::min(map->ColorCount, 256);
    for (int i = 0; i < colours; ++i) p.palette[i] = Xrgb(map->Colors[i]);
    const bool covers = desc.Left == 0 && desc.Top == 0 && desc.Width == width && desc.Height == height;
    // Outside the image the screen's background colour shows: a colour number of the file's own
    // table, black when it names none.
    const int background = gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount ? gif->SBackGroundColor : -1;
    const uint32_t backgroundColour = background >= 0 ? Xrgb(gif->SColorMap->Colors[background]) : 0u;
    // The colour number the rest of the screen takes, so that the picture keeps one byte a pixel:
    // the background's own number when the image uses the screen's table, else a number the
    // image's table leaves free, else one that already holds the colour. Only an image with a
    // full table of its own that lacks the colour needs a full colour for every pixel.
    int fill = -1;
    if (covers) {
        fill = 0;
    } else if (map == gif->SColorMap && background >= 0) {
        fill = background;
    } else if (colours < 256) {
        fill = colours;
        p.palette[fill] = backgroundColour;
    } else {
        const auto same = std::find(p.palette.begin(), p.palette.end(), backgroundColour);
        if (same != p.palette.end()) fill = static_cast<int>(same - p.palette.begin());
    }
    const bool indexed = fill >= 0;
    const size_t area = static_cast<size_t>(width) * height;
    if (reserve) reserve(indexed ? area + p.palette.size() * sizeof(uint32_t) : area * sizeof(uint32_t));
    if (indexed) {
        p.indices.assign(area, static_cast<uint8_t>(fill));
    } else {
        p.pixels.assign(area, backgroundColour);
    }
    // Rows in the order the file stores them: interlaced images in four passes. A picture that is
    // one whole image decodes straight into its place; of any other image only the part on the
    // screen is kept.
    std::vector<GifByteType> line(covers ? 0 : static_cast<size_t>(desc.Width));
    const auto readRow = [&](int y) {
        const int ty = desc.Top + y;
        if (covers) {
            if (DGifGetLine(gif.get(), p.indices.data() + static_cast<size_t>(ty) * width, width) != GIF_OK)
                throw RuntimeError(err::InvalidPicture);
            return;
        }
        if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK) throw RuntimeError(err::InvalidPicture);
        if (ty < 0 || ty >= height) return;
        const int from = std::max(0, -desc.Left), to = std::min(desc.Width, width - desc.Left);
        if (from >= to) return;
        const size_t at = static_cast<size_t>(ty) * width + desc.Left;
        if (indexed) {
            std::memcpy(p.indices.data() + at + from, line.data() + from, static_cast<size_t>(to - from));
        } else {
            for (int x = from; x < to; ++x) p.pixels[at + x] = p.palette[line[x]];
        }
    };
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    if (desc.Interlace) {
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < desc.Height; y += step[pass]) readRow(y);
    } else {
        for (int y = 0; y < desc.Height; ++y) readRow(y);
    }
    if (!indexed) p.palette.clear();
    return p;
}

}  // namespace vorka::qtplatform
