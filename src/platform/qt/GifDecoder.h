// GIF pictures decoded with giflib straight into colour numbers and their table: the scenes' pages
// are GIFs and loading them is most of a scene's set-up, so they skip the detour through a QImage.
#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace vorka::qtplatform {

// The first image of a GIF file, drawn over the screen's background colour, indexed unless its
// own colour table leaves the background colour out; nullopt when the file is not a GIF.
// err::InvalidPicture when it is one but cannot be decoded.
std::optional<platform::Picture> DecodeGif(const std::string& path);

}  // namespace vorka::qtplatform
