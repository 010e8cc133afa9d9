#include "art/SceneRooms.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace assetgen {

Room v1SceneRoom(int scene) {
    //                  size  decay damping wet   predelay ms
    switch (scene) {
    case 1: return {1.8f, 0.6f, 0.6f, 0.06f, 30};   // the lava field: open, a far cliff answers faintly
    case 2: return {1.2f, 0.35f, 0.6f, 0.07f, 12};  // the castle yard: walls, but open to the sky
    case 3: return {1.9f, 1.4f, 0.3f, 0.3f, 18};    // the engine hall: a tall stone hall
    case 4: return {1.0f, 0.7f, 0.35f, 0.22f, 7};   // the gate watch: a small stone guard room
    case 5: return {2.0f, 2.0f, 0.2f, 0.35f, 22};   // the cistern: a vault over still water
    case 6: return {1.6f, 1.2f, 0.35f, 0.25f, 15};  // the broken chapel: a nave, its vault open
    case 7: return {1.1f, 0.9f, 0.3f, 0.3f, 8};     // the ogre's larder: a low crypt
    case 8: return {1.5f, 1.3f, 0.35f, 0.25f, 14};  // the storm chapel
    case 9: return {1.4f, 1.0f, 0.4f, 0.2f, 12};    // the fire shrine
    case 10: return {0.9f, 0.45f, 0.65f, 0.14f, 6}; // the slaughter shed: boards and hanging meat
    case 11: return {1.0f, 1.0f, 0.3f, 0.3f, 8};    // the hanging cell: bare stone
    case 12: return {0.8f, 0.6f, 0.4f, 0.2f, 6};    // the kennel: a small stone pen
    case 13: return {1.0f, 0.3f, 0.7f, 0.04f, 20};  // the watchtower top: open air
    case 14: return {1.6f, 1.1f, 0.4f, 0.2f, 16};   // the pit halt: a platform under a great arch
    case 15: return {1.0f, 0.3f, 0.7f, 0.04f, 20};  // the tower top: open air
    default: return {1.0f, 0.5f, 0.4f, 0.0f, 8};
    }
}

bool v1WaveLoops(const std::string& name) {
    static const std::set<std::string> loops = {"sc1back", "zombmoan", "sc3back", "sc5back", "sc6back",
                                                "sc7back", "sc10back", "sc12_5",  "windfly", "wind2"};
    return loops.count(name) > 0;
}

void finishV1SceneSounds(int scene, std::vector<SceneSound>& sounds) {
    const Room room = v1SceneRoom(scene);
    for (SceneSound& snd : sounds) {
        const bool loops = v1WaveLoops(snd.name);
        std::vector<float>& s = snd.wave.samples;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        removeOffset(s, loops, snd.wave.rate);
        applyRoom(s, room, snd.wave.rate, loops);
        normalise(s, peak);  // as loud as the scene made it
        if (loops) startAtZeroCrossing(s);
    }
}

}  // namespace assetgen
