// The scene scripts by number.
#pragma once

#include <memory>

#include "scenes/Scene.h"

namespace vorka::scenes {

// The scene of a number, or null for a number that has no scene yet.
std::unique_ptr<Scene> MakeScene(int number);

}  // namespace vorka::scenes
