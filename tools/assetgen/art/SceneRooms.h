// The rooms the sibling scenes' sounds play in, and the last steps every one of their waves goes
// through before it is written.
#pragma once

#include <vector>

#include "art/Compose.h"
#include "toolkit/Synth.h"

namespace assetgen {

// The room of a sibling scene: a crypt rings, a yard or a tower top hardly answers.
Room v1SceneRoom(int scene);
// Whether the saver plays this wave of the sibling scenes in a loop.
bool v1WaveLoops(const std::string& name);
// Every wave of the scene: its offset taken out, played in the scene's room, and each loop turned
// to start at a zero crossing.
void finishV1SceneSounds(int scene, std::vector<SceneSound>& sounds);

}  // namespace assetgen
