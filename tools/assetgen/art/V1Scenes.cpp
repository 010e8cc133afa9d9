#include "art/V1Scenes.h"

namespace assetgen {

std::vector<V1Scene> v1Scenes() {
    return {
        {2, v1Scene2},
        {3, v1Scene3},
        {4, v1Scene4},
        {5, v1Scene5},
        {6, v1Scene6},
    };
}

}  // namespace assetgen
