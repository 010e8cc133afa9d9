#include "art/V1Scenes.h"

namespace assetgen {

std::vector<V1Scene> v1Scenes() {
    return {{1, v1Scene1}};
}

}  // namespace assetgen
