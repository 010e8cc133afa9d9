#include "platform/qt/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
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

bool LooksLikeGif(const std::string& path) {
    char magic[4] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool ok = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "GIF8", 4) == 0;
    std::fclose(f);
    return ok;
}

uint32_t Xrgb(const GifColorType& c) { return (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue; }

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

std::optional<platform::Picture> DecodeGif(const std::string& path) {
    if (!LooksLikeGif(path)) return std::nullopt;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || !FindFirstImage(gif.get())) throw RuntimeError(err::InvalidPicture);
    const GifImageDesc desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    const int width = gif->SWidth, height = gif->SHeight;
    if (!map || width <= 0 || height <= 0 || static_cast<long long>(width) * height > (1LL << 28) ||
        desc.Width <= 0 || desc.Height <= 0)
        throw RuntimeError(err::InvalidPicture);
    platform::Picture p;
    p.width = width;
    p.height = height;
    p.palette.assign(256, 0u);
    for (int i = 0; i < map->ColorCount && i < 256; ++i) p.palette[i] = Xrgb(map->Colors[i]);
    const bool covers = desc.Left == 0 && desc.Top == 0 && desc.Width == width && desc.Height == height;
    const bool globalColours = map == gif->SColorMap;
    // Outside the image the screen's background colour shows; it is a colour number of the
    // file's own table, so a picture with a table of its own that leaves a border is drawn out.
    const int background = gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount ? gif->SBackGroundColor : -1;
    const bool indexed = covers || (globalColours && background >= 0);
    if (indexed) {
        p.indices.assign(static_cast<size_t>(width) * height, static_cast<uint8_t>(std::max(background, 0)));
    } else {
        p.pixels.assign(static_cast<size_t>(width) * height,
                        background >= 0 ? Xrgb(gif->SColorMap->Colors[background]) : 0u);
    }
    // Rows in the order the file stores them: interlaced images in four passes. A picture that is
    // one whole image decodes straight into its place.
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
