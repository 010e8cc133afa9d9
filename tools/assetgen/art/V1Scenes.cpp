#include "art/V1Scenes.h"

namespace assetgen {

std::vector<V1Scene> v1Scenes() {
    return {
        {2, v1Scene2},
    };
}

}  // namespace assetgen
