// The saver's own three scenes, each painted as one master with its actors.
#pragma once

#include <string>

#include "art/Compose.h"

namespace assetgen {

// the crypt: a hooded sorcerer, a skull on a lectern, lightning in a window, rendered by POV-Ray;
// false (and why) when it cannot be rendered
bool scene16(SceneArt* art, std::string* error);
// the forge: a horned smith at his anvil, the hearth's fire, the bellows, rendered by POV-Ray;
// false (and why) when it cannot be rendered
bool scene17(SceneArt* art, std::string* error);
// the pit: a great fire serpent rising from lava, rendered by POV-Ray; false (and why) when it
// cannot be rendered
bool scene18(SceneArt* art, std::string* error);

}  // namespace assetgen
