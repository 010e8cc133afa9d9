#include "scenes/Scenes.h"

#include "scenes/Scene16.h"
#include "scenes/Scene17.h"
#include "scenes/Scene18.h"

namespace vorka::scenes {

std::unique_ptr<Scene> MakeScene(int number) {
    switch (number) {
    case 16: return std::make_unique<Scene16>();
    case 17: return std::make_unique<Scene17>();
    case 18: return std::make_unique<Scene18>();
    default: return nullptr;
    }
}

}  // namespace vorka::scenes
