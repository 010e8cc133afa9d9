// The sibling's fifteen scenes, each painted as one master with its actors and carrying its own
// waves (a wave two scenes share is written by the first of them).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "art/Compose.h"

namespace assetgen {

inline constexpr size_t kV1SceneCount = 15;

struct V1Scene {
    int number;
    SceneArt (*paint)();
    // A scene rendered by an outside program, which can fail (then `paint` is empty).
    bool (*render)(SceneArt* art, std::string* error) = nullptr;
};

SceneArt v1Scene1();  // the lava field: storm, souls, a portal, and the soldier who comes through
bool v1Scene2(SceneArt* art, std::string* error);  // the castle yard by night: a dead man slapping at a hen coop
bool v1Scene3(SceneArt* art, std::string* error);  // the engine hall: a chained demon, a window slit, a beam engine, a portcullis
SceneArt v1Scene4();  // the gate watch: a turning alarm beacon and a blinking alarm board
SceneArt v1Scene5();  // the cistern mill: a water wheel, a rat at a trough, a dripping tap
SceneArt v1Scene6();  // the broken chapel: a mercenary, his rocket tube and the vault that falls on him
bool v1Scene7(SceneArt* art, std::string* error);  // the ogre's larder: an ogre feeding on the dead who keep getting up
SceneArt v1Scene8();  // the storm chapel: a priest at the altar, a candle, a swinging cage, a gargoyle font
bool v1Scene9(SceneArt* art, std::string* error);  // the fire shrine: a demon rising out of a great brazier
bool v1Scene10(SceneArt* art, std::string* error);  // the slaughter shed: swaying carcasses, a steaming cauldron, the keeper with axe and gun
bool v1Scene11(SceneArt* art, std::string* error);  // the dungeon cell: a starved prisoner hanging in chains, moaning, a lantern, a torch, a dripping grate
bool v1Scene12(SceneArt* art, std::string* error);  // the kennel: a chained cinder mastiff barking before its den, a wall torch, a candle on a skull
SceneArt v1Scene13();  // the watchtower top: a banner in the wind and the warden with shotgun and pistol
SceneArt v1Scene14();  // the pit halt: a train over the viaduct, a wounded soldier fighting for breath
SceneArt v1Scene15();  // the tower top: the warden with his pump gun and revolver over the burning valley
// The scenes painted so far, in number order.
std::vector<V1Scene> v1Scenes();

}  // namespace assetgen
