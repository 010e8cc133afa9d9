#include "platform/qt/GifDecoder.h"

#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <memory>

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
}  // namespace

std::optional<platform::Picture> DecodeGif(const std::string& path) {
    if (!LooksLikeGif(path)) return std::nullopt;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) throw RuntimeError(err::InvalidPicture);
    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    const int width = gif->SWidth, height = gif->SHeight;
    if (!map || width <= 0 || height <= 0 || static_cast<long long>(width) * height > (1LL << 28))
        throw RuntimeError(err::InvalidPicture);
    uint32_t palette[256] = {};
    for (int i = 0; i < map->ColorCount && i < 256; ++i) palette[i] = Xrgb(map->Colors[i]);

    platform::Picture p;
    p.width = width;
    p.height = height;
    const uint32_t background =
        gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount ? Xrgb(gif->SColorMap->Colors[gif->SBackGroundColor]) : 0;
    p.pixels.assign(static_cast<size_t>(width) * height, background);
    // Rows in the order the file stores them: interlaced images in four passes.
    static const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    int stored = 0;
    const auto putRow = [&](int y) {
        const GifByteType* in = image.RasterBits + static_cast<size_t>(stored++) * desc.Width;
        const int ty = desc.Top + y;
        if (ty < 0 || ty >= height) return;
        uint32_t* out = p.pixels.data() + static_cast<size_t>(ty) * width;
        for (int x = 0; x < desc.Width; ++x) {
            const int tx = desc.Left + x;
            if (tx >= 0 && tx < width) out[tx] = palette[in[x]];
        }
    };
    if (desc.Interlace) {
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < desc.Height; y += step[pass]) putRow(y);
    } else {
        for (int y = 0; y < desc.Height; ++y) putRow(y);
    }
    return p;
}

}  // namespace vorka::qtplatform
