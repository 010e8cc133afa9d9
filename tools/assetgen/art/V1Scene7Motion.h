// The larder's action as poses: where the ogre's and the two dead men's joints are, frame by
// frame, in design pixels of the 512 x 384 picture. Keys are held extremes (a grab, a blow, a
// bite) eased in and out, so every move has its wind-up, its strike and its settle. The renderer
// turns these points into lit bodies; nothing here draws.
#pragma once

#include <QPointF>
#include <QTransform>

namespace assetgen {

// The loop shows frames 0-34, then 28-34 again, 35-38, 40-61: frame 39 and 62-63 are never shown,
// and frames 28-35 hold still but for a chewing cycle seven frames long, so the repeat joins.
inline constexpr int kLarderFrames = 64;
inline constexpr int kChewFrom = 28, kChewLen = 7;

enum Face { kCalm, kStartled, kHurt, kFierce };

struct Ogre {
    QPointF hip;
    float lean = 0.12f;  // forward of upright (toward +x), radians
    float head = 0.1f;   // extra nod of the head
    float jaw = 0.1f;    // 0 shut .. 1 gaping
    Face face = kCalm;
    QPointF handN, handF;  // wrists: near (the grabbing hand), far
    float grip = 0;        // 1 while the near hand is closed round a body
    bool fist = false;
    QPointF footN, footF;
    float bite = 0;  // 1 while the near hand holds its prey at the mouth
};

// The ogre's body frame: `spine` maps body coordinates (x forward, -y up, hip at 0) to the
// picture, `head` the head's (origin at the neck).
struct OgreFrame {
    QTransform spine, head;
    QPointF neck, shN, shF, mouth;
};

struct Zombie {
    QPointF hip;
    float lean = 0.2f;  // forward of upright (toward -x, the way he faces); -pi/2 lies on his back
    float head = 0.1f;
    float jaw = 0.3f;
    QPointF handN, handF, footN, footF;
    float slap = 0;  // 1 when the near palm is flat for a blow
};

// As OgreFrame, mirrored: body x points the way the dead man faces (-x in the picture).
struct ZombieFrame {
    QTransform spine, head;
    QPointF neck, shN, shF;
};

OgreFrame ogreFrame(const Ogre& o);
ZombieFrame zombieFrame(const Zombie& z);
Ogre ogreAt(float f);
// The near one: slaps, is seized and bitten three times, dropped, gets up, bites the ogre's arm.
Zombie zombieAAt(float f, const Ogre& o);
// The far one: slaps the ogre at 5, is kicked flat at 6-7, rises at 40-46, is clubbed at 51.
Zombie zombieBAt(float f);
// Whether the near dead man hangs in the ogre's fist at frame f.
bool heldByOgre(int f);

// Which way a two-bone limb bends so its joint goes toward `pref`.
float bendToward(QPointF root, QPointF target, QPointF pref);

}  // namespace assetgen
