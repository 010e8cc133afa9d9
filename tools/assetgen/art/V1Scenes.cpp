/*
 * Lists the scenes in number order for a caller to walk; each entry sets exactly one of its two
 * function pointers, so check which before calling.
 */
#include "art/V1Scenes.h"

namespace assetgen {

std::vector<V1Scene> v1Scenes() {
    return {
        {1, v1Scene1},
        {2, nullptr, v1Scene2},
        {3, nullptr, v1Scene3},
        {4, v1Scene4},
        {5, v1Scene5},
        {6, v1Scene6},
        {7, nullptr, v1Scene7},
        {8, v1Scene8},
        {9, nullptr, v1Scene9},
        {10, nullptr, v1Scene10},
        {11, nullptr, v1Scene11},
        {12, nullptr, v1Scene12},
        {13, v1Scene13},
        {14, v1Scene14},
        {15, v1Scene15},
    };
}

}  // namespace assetgen
