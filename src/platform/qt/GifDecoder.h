// GIF pictures decoded with giflib straight into colour numbers and their table: the scenes' pages
// are GIFs and loading them is most of a scene's set-up, so they skip the detour through a QImage.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/Platform.h"
#include "platform/RegularFile.h"

namespace vorka::qtplatform {

// The most pixels a picture file may have, its logical screen and its image alike. The largest
// picture the saver ships is a 640 x 480 page, about a third of a megapixel; a page stretched for
// the largest screens still needs only a few megapixels. 16 megapixels (4096 x 4096) leaves room
// for all of that many times over, while a file that claims more is broken or hostile: a GIF of a
// few dozen bytes can claim a 65535 x 65535 screen, gigabytes once decoded, and eight pages decode
// side by side.
inline constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

// Told how many bytes a decoder is about to allocate for a picture, before it does: the caller
// may wait there until that much memory is free for it.
using ReserveBytes = std::function<void(size_t bytes)>;

// The first image of a GIF file, drawn over the screen's background colour. It keeps one byte a
// pixel unless the image's own full colour table leaves no number for that colour. nullopt when
// the file is not a GIF; err::InvalidPicture when it is one but cannot be decoded, or when its
// screen or its image has more than kMaxPicturePixels.
std::optional<platform::Picture> DecodeGif(const platform::RegularFile& file, const ReserveBytes& reserve);

}  // namespace vorka::qtplatform
