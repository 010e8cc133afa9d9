#include "art/V1Scenes.h"

namespace assetgen {

std::vector<V1Scene> v1Scenes() {
    return {
        {4, v1Scene4},
    };
}

}  // namespace assetgen
