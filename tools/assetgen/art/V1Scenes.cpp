#include "art/V1Scenes.h"

namespace assetgen {

std::vector<V1Scene> v1Scenes() {
    return {
        {5, v1Scene5},
    };
}

}  // namespace assetgen
