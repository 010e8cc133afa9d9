/*
 * Turns one frame of the ogre and the two dead men into POV-Ray scene text, growing blobs along
 * joints worked out from poses in design pixels. The shared textures are written first, since the
 * figures refer to them by name, and the ogre is posed before the dead man he holds, whose pose
 * depends on his. Body carries points from pixels into scene space and gathers the figures'
 * bounds, while the figure functions write their parts into one stream and their floor shadows
 * into a second. That second stream is joined on at the end.
 */
#include "art/V1Scene7Figures.h"

#include <QPointF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "art/V1Scene7Motion.h"
#include "toolkit/PovRender.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

// Height of the floor in scene units. It is where design pixel y 330 falls at depth 0: 0.5 + (192
// - 330) / 100 = -0.88, so feet posed at about 330 stand on it.
constexpr double kFloorY = -0.88;

// Length is held to at least 1e-4, so a zero vector comes back as zero rather than dividing by
// nothing. Callers then get no direction at all, not a unit one.
QPointF unitOf(QPointF d) { return d / std::max(1e-4, std::hypot(d.x(), d.y())); }

// One figure's place in depth: its design-pixel points are put at the depth that shows them
// where the pose has them, nearer limbs a little in front of its middle, farther ones behind.
class Body {
public:
    // `thick` scales every blob radius: a blob's surface lies well inside its components' radii.
    Body(std::ostringstream& s, std::ostringstream& pools, QRectF* bounds, double z0, double shiftY, double thick = 1)
        : s_(s), pools_(pools), bounds_(bounds), z0_(z0), shift_(shiftY), thick_(thick) {}

    // With no reach the rectangle has no size, and Qt's union ignores such a rectangle, so points
    // placed this way leave the bounds alone. Only spheres, cylinders and pools widen them.
    std::string at(QPointF q, double dz) const { return at(q, dz, 0); }
    // ... and `reach` design pixels round it are part of the figure, for its bounds.
    std::string at(QPointF q, double dz, double reach) const {
        *bounds_ |= QRectF(q.x() - reach, q.y() + shift_ - reach, 2 * reach, 2 * reach);
        // Scales each point about the picture's middle (256, 192) for an eye 8 units in front of
        // depth 0, so moving a limb in depth doesn't move it on screen. Pixel x 356 gives 1 at z
        // 0, and 1.1 at z 0.8, where k is 1.1. Pixel y grows downwards and scene y upwards, hence
        // 192 - y.
        const double z = z0_ + dz, k = (8 + z) / 8;
        return povVector((q.x() - 256) / 100 * k, 0.5 + (192 - q.y() - shift_) / 100 * k, z);
    }
    // A foot that stands on the floor is set down on it, wherever its depth puts it.
    std::string foot(QPointF q, double dz, double rpx) const {
        // Takes the same path as at(), but leaves the bounds alone. A foot at pixel 330 would land
        // at -0.85 for z -0.2 and at -0.91 for z 0.2, one hovering and one sunk. Past pixel 318
        // the height is therefore replaced: with rpx 8 both come to -0.88 + 0.06 = -0.82. A foot
        // at 318 or higher in the picture counts as lifted and keeps its posed height.
        const double z = z0_ + dz, k = (8 + z) / 8;
        double y = 0.5 + (192 - q.y() - shift_) / 100 * k;
        if (q.y() > 318) y = kFloorY + rpx / 100 * 0.75;
        return povVector((q.x() - 256) / 100 * k, y, z);
    }
    // Pixels to scene units at the figure's middle depth, not at the limb's own, so a size doesn't
    // change with dz. At z0 0.24, 10 pixels become 0.1 * 8.24 / 8 = 0.103.
    double r(double px) const { return px / 100 * (8 + z0_) / 8; }

    // Writes one component into whichever blob the caller has open. The field fades to nothing at
    // the radius and the surface lies where the sum reaches the threshold, so at 0.5 a lone sphere
    // of strength 1 shows at about 0.54 of its radius, and one of 0.6 at about 0.3. Neighbours
    // swell each other, so changing one radius also moves the skin around it. Without `tex` the
    // component takes the texture of the whole blob.
    void sphere(QPointF c, double dz, double rpx, double strength = 1, const char* tex = nullptr) {
        s_ << "  sphere { " << at(c, dz, rpx * thick_) << ", " << povNumber(r(rpx * thick_)) << ", " << povNumber(strength);
        if (tex) s_ << " texture { " << tex << " }";
        s_ << " }\n";
    }
    // Both ends widen the bounds by the thickened radius. The ends may lie at different depths,
    // which lets a neck or a finger run towards or away from the eye.
    void cyl(QPointF a, double dza, QPointF b, double dzb, double rpx, double strength = 1, const char* tex = nullptr) {
        s_ << "  cylinder { " << at(a, dza, rpx * thick_) << ", " << at(b, dzb, rpx * thick_) << ", " << povNumber(r(rpx * thick_)) << ", "
           << povNumber(strength);
        if (tex) s_ << " texture { " << tex << " }";
        s_ << " }\n";
    }
    // A soft pool of shadow on the floor under a point that touches it.
    void pool(QPointF q, double dz, double wpx, double dark) {
        *bounds_ |= QRectF(q.x() - wpx, q.y() + shift_ - 10, 2 * wpx, 20);
        // A unit disc whose pattern is 1 at the centre and 0 at the rim: the rim is fully clear
        // and the centre lets through 1 - dark, so 0.75 leaves a quarter. It is flattened to 0.45
        // in depth and laid 0.004 above the floor so that the two surfaces don't coincide. The
        // disc takes only x and depth from the point; its height is fixed.
        const double z = z0_ + dz, k = (8 + z) / 8;
        pools_ << "cylinder { <0, 0, 0>, <0, 0.001, 0>, 1 pigment { spherical color_map { [0 rgbt <0, 0, 0, 1>] [1 rgbt <0.01, "
              "0.005, 0.004, "
           << povNumber(1 - dark) << ">] } } finish { diffuse 0 } no_shadow scale <" << povNumber(wpx / 100 * k)
           << ", 1, " << povNumber(wpx / 100 * k * 0.45) << "> translate "
           << povVector((q.x() - 256) / 100 * k, kFloorY + 0.004, z) << " }\n";
    }
private:
    std::ostringstream& s_;
    std::ostringstream& pools_;  // laid on the floor after the bodies
    QRectF* bounds_;
    double z0_, shift_, thick_;
};

// An underjaw's frame: the head's, turned by `angle` (radians, opening) about the hinge.
QTransform jawFrame(const QTransform& head, QPointF hinge, double angle) {
    // Qt applies the last operation first, so a jaw point is turned, moved to the hinge, then
    // carried by the head. Jaw coordinates are thus measured from the hinge: with the hinge at (6,
    // 0) and no opening, (23, 3) is (29, 3) in the head. A positive angle swings the front
    // downwards, and this holds for a mirrored head too, as the turn happens inside its frame.
    QTransform j;
    j.translate(hinge.x(), hinge.y());
    j.rotateRadians(angle);
    return j * head;
}

// Four thick fingers and a thumb from the wrist along `u`: open, wrapped round a body, or a fist.
void hand(Body& b, QPointF w, QPointF u, double dz, double scale, float grip, bool fist, double fingerR,
          const char* tex) {
    // n is u turned a quarter, and the fingers curl to its side while the thumb lies on the other.
    // The components go into the arm's blob, which the caller must have open, so the wrist fuses
    // with the forearm. `u` must be of unit length, or every offset below stretches with it.
    const QPointF n(-u.y(), u.x());
    b.sphere(w + u * 8 * scale, dz, 11.5 * scale, 1, tex);
    for (int i = 0; i < 4; ++i) {
        // Spreads the four fingers in depth, from -0.0525 to 0.0525 at scale 1, so they show as
        // separate fingers when the hand is seen from the side.
        const double spread = (-1.5 + i) * 0.035 * scale;
        const QPointF base = w + u * 14 * scale + n * ((i - 1.5) * 1.2 * scale);
        QPointF tip;
        if (fist) tip = base + u * 3 * scale - n * 5 * scale;
        else {
            // At grip 0 the finger runs straight on along u for 6 + 7 = 13 pixels. At grip 1 its
            // second part is 9 long and points along 1.3n + 0.2u, about 81 degrees round, which
            // wraps it over a body. The added 0.2u keeps some forward direction in the bend.
            const QPointF u2 = unitOf(u * (1 - grip) + n * grip * 1.3 + u * 0.2);
            tip = base + u * (6 - 2 * grip) * scale + u2 * (7 + 2 * grip) * scale;
        }
        b.cyl(base, dz + spread, tip, dz + spread * 1.2, fingerR * scale, 1, tex);
    }
    // The thumb sits nearer the eye than the fingers, and its tip closes in from 11 to 7 pixels
    // off the axis as the grip tightens.
    b.cyl(w + u * 7 * scale - n * 6 * scale, dz - 0.06 * scale, w + u * 12 * scale - n * (11 - 4 * grip) * scale,
          dz - 0.08 * scale, fingerR * 1.1 * scale, 1, tex);
}

void ogre(std::ostringstream& s, std::ostringstream& pools, QRectF* bounds, int f) {
    const Ogre o = ogreAt(float(f));
    const OgreFrame fr = ogreFrame(o);
    const QTransform& S = fr.spine;
    const QTransform& H = fr.head;
    Body b(s, pools, bounds, 0.0, 0.0);
    auto L = [&](double x, double y) { return S.map(QPointF(x, y)); };
    auto Hd = [&](double x, double y) { return H.map(QPointF(x, y)); };
    // The skin pattern is moved along with the hip. Left fixed in space, the blotches would slide
    // over him whenever he shifts his weight.
    s << "#declare OgreTex = texture { OgreSkin translate " << b.at(o.hip, 0) << " }\n";
    // Torso, neck and thighs: one surface, the belly hanging forward, the back hunched.
    s << "blob { threshold 0.5\n";
    // Points given to L are in the spine's frame: the origin is the hip, x runs forwards and
    // negative y up the back, so all of these follow hip and lean. Negative depths are nearer the
    // eye, which is why the near shoulder has -0.3 and the far one 0.3.
    b.sphere(L(-2, -8), 0.03, 48);
    b.sphere(L(28, -24), -0.05, 50);
    b.sphere(L(36, -42), -0.06, 38, 0.8);
    b.sphere(L(30, -8), -0.04, 34, 0.7);
    b.sphere(L(12, -64), 0.0, 40);
    b.sphere(L(-16, -60), 0.05, 38, 0.9);
    b.sphere(L(-8, -84), 0.05, 33, 0.9);
    b.sphere(L(26, -64), -0.14, 24, 0.6);
    b.sphere(fr.shN, -0.3, 28, 0.9);
    b.sphere(fr.shF, 0.3, 27, 0.9);
    b.sphere(L(-26, -6), 0.14, 27, 0.7);
    // The neck ends inside the skull, in the head's own frame, so it stretches between the two and
    // no gap opens when the head turns against the back.
    b.cyl(L(10, -86), 0.0, Hd(2, -6), 0.0, 21, 1);
    // Thighs down to the knee.
    const QPointF hipF = L(-14, 0), hipN = L(10, 4);
    QPointF footN = o.footN, footF = o.footF;
    // Knees are solved from hip and foot with a thigh of 37 and a shin of 35. The preferred
    // direction (1, -0.2) makes them bend forwards, to the right, which is the way he faces.
    const QPointF kneeN = reachJoint(hipN, footN, 37, 35, bendToward(hipN, footN, QPointF(1, -0.2)));
    const QPointF kneeF = reachJoint(hipF, footF, 37, 35, bendToward(hipF, footF, QPointF(1, -0.2)));
    b.cyl(hipN, -0.2, kneeN, -0.2, 24);
    b.sphere(lerpp(hipN, kneeN, 0.4f), -0.2, 28, 0.7);
    b.cyl(hipF, 0.2, kneeF, 0.2, 23);
    b.sphere(lerpp(hipF, kneeF, 0.4f), 0.2, 27, 0.7);
    s << "  texture { OgreTex } }\n";
    // Shins and broad bare feet, each a surface of its own from the knee down.
    for (int side = 0; side < 2; ++side) {
        const QPointF k = side ? kneeF : kneeN, ft = side ? footF : footN;
        const double dz = side ? 0.2 : -0.2;
        // Components fuse only within one blob, so a blob for each shin keeps the two lower legs
        // from melting together where they cross on screen. The sphere at the knee overlaps the
        // end of the thigh and hides the seam.
        s << "blob { threshold 0.5\n";
        b.sphere(k, dz, 21);
        b.cyl(k, dz, lerpp(k, ft, 0.75f), dz, 18);
        b.sphere(lerpp(k, ft, 0.3f), dz, 21, 0.6);
        // Written out directly because the foot needs the floor height from foot(), which sphere()
        // does not use. The sizes 8 and 6 set how high the centres sit, while 17 and 13 are the
        // blob radii.
        s << "  sphere { " << b.foot(ft, dz, 8) << ", " << povNumber(b.r(17)) << ", 1 }\n";
        s << "  sphere { " << b.foot(ft + QPointF(11, 2), dz - 0.02, 6) << ", " << povNumber(b.r(13)) << ", 1 }\n";
        s << "  texture { OgreTex } }\n";
        // A wrap of leather round the shin.
        s << "cone { " << b.at(lerpp(k, ft, 0.5f), dz) << ", " << povNumber(b.r(10.5)) << ", "
          << b.at(lerpp(k, ft, 0.72f), dz) << ", " << povNumber(b.r(9.5)) << " texture { Leather } }\n";
        // The same limit of 318 as in foot(), so a raised foot casts no pool. At frame 6 the near
        // foot is at 296 and has none.
        if (ft.y() > 318) b.pool(ft + QPointF(4, 0), dz, 26, 0.75);
    }
    b.pool(o.hip + QPointF(6, 0), 0.0, 62, 0.45);
    // Arms: the near one heavier, with an iron-studded bracer; the far one behind the body.
    for (int side = 0; side < 2; ++side) {
        const bool nearSide = side == 0;
        const QPointF sh = nearSide ? fr.shN : fr.shF;
        QPointF w = nearSide ? o.handN : o.handF;
        const double dz = nearSide ? -0.34 : 0.3, k = nearSide ? 1.1 : 1.0;
        // Rises from 0 to 1 as the hand goes from shoulder height to 30 pixels above it. With the
        // hand low the elbow is sent back and down; with it raised, the near elbow goes forwards
        // and the far one backwards, as the overhead blow needs.
        const float up = smoothstep(0.0f, 30.0f, float(sh.y() - w.y()));
        const QPointF pref = lerpp(QPointF(-0.6, 1), QPointF(nearSide ? 1.0 : -1.0, 0.1), up);
        const QPointF el = reachJoint(sh, w, 46, 44, bendToward(sh, w, pref));
        const QPointF u = unitOf(w - el);
        s << "blob { threshold 0.5\n";
        b.sphere(sh, dz, 30 * k);
        b.cyl(sh, dz, el, dz, 19 * k);
        b.sphere(lerpp(sh, el, 0.4f), dz - 0.02, 24 * k, 0.8);
        b.sphere(el, dz, 17 * k);
        b.cyl(el, dz, w, dz, 16 * k);
        b.sphere(lerpp(el, w, 0.3f), dz, 20 * k, 0.7);
        // Only the near hand ever grips or makes a fist; the far one is passed 0 and false and
        // stays open.
        hand(b, w, u, dz, k, nearSide ? o.grip : 0.0f, nearSide && o.fist, 4.6, nullptr);
        s << "  texture { OgreTex } }\n";
        if (nearSide) {
            s << "cone { " << b.at(lerpp(el, w, 0.5f), dz) << ", " << povNumber(b.r(10.2)) << ", "
              << b.at(lerpp(el, w, 0.86f), dz) << ", " << povNumber(b.r(8.6)) << " texture { Leather } }\n";
            // Studs at 0.56, 0.69 and 0.82 of the forearm, all within the bracer's 0.5 to 0.86.
            // They lie 0.1 nearer than the bone, close to the bracer's own radius of 0.102 to
            // 0.086, so they stand partly out of the leather.
            for (int i = 0; i < 3; ++i)
                s << "sphere { " << b.at(lerpp(el, w, 0.56f + 0.13f * i), dz - 0.1) << ", " << povNumber(b.r(1.8))
                  << " texture { Iron } }\n";
        }
    }
    // The navel deep in the belly's fold, an old scar across it.
    s << "sphere { " << b.at(L(50, -30), -0.18) << ", " << povNumber(b.r(2.2)) << " texture { Gullet } }\n";
    s << "sphere_sweep { linear_spline 2, " << b.at(L(36, -56), -0.22) << ", " << povNumber(b.r(1.3)) << ", "
      << b.at(L(50, -44), -0.2) << ", " << povNumber(b.r(1.3)) << " texture { Scar } }\n";
    // A hide flap hung under the belly.
    const QPointF fl = unitOf(L(0, 1) - L(0, 0));
    // Turns the spine's downward direction into POV-Ray degrees, with y flipped. Upright it is (0,
    // 1), giving -90 + 90 = 0; a lean of 0.12 gives about -6.9. The flap is shifted down 15 pixels
    // before it is rotated, so it swings from near its top edge, and only then is it moved to the
    // belly.
    const double tilt = std::atan2(-fl.y(), fl.x()) * 180 / 3.14159265 + 90;
    for (const auto& [u, w] : {std::pair{28.0, 0.26}})
        s << "superellipsoid { <0.3, 0.6> scale " << povVector(b.r(4), b.r(17), w) << " translate <0, " << povNumber(-b.r(15))
          << ", 0> rotate z * " << povNumber(tilt + (u > 0 ? 12 : -10)) << " translate " << b.at(L(u, -2), 0.0)
          << " texture { Hide } }\n";
    // The head: a low skull, a brow like a shelf, a flat nose; the underjaw on its hinge.
    s << "blob { threshold 0.5\n";
    b.sphere(Hd(4, -16), 0.02, 21);
    b.sphere(Hd(-4, -9), 0.03, 18);
    b.sphere(Hd(17, -10), -0.03, 15);
    b.sphere(Hd(24, -17), -0.09, 10, 0.85);
    b.sphere(Hd(24, -17), 0.09, 10, 0.85);
    b.sphere(Hd(26, -18), 0.0, 8, 0.6);
    b.sphere(Hd(30, -6), -0.03, 7, 0.9);
    b.sphere(Hd(15, -3), -0.1, 11, 0.7);
    b.sphere(Hd(23, -2), -0.02, 10, 0.7);
    s << "  texture { OgreTex } }\n";
    // Opens from 0.08 radians at jaw 0 to 0.58 at jaw 1. The underjaw is a separate blob because
    // within the skull's blob the lips would fuse and close the mouth. The dark sphere between the
    // two fills the gap that opens.
    const QTransform HJ = jawFrame(H, QPointF(6, 0), 0.08 + 0.5 * o.jaw);
    auto Jw = [&](double x, double y) { return HJ.map(QPointF(x, y)); };
    s << "blob { threshold 0.5\n";
    b.sphere(Jw(6, 5), -0.06, 12, 0.8);
    b.sphere(Jw(6, 5), 0.06, 12, 0.8);
    b.sphere(Jw(20, 5), -0.01, 10, 0.9);
    s << "  texture { OgreTex } }\n";
    s << "sphere { " << b.at(Hd(15, 1), 0.0) << ", " << povNumber(b.r(10)) << " texture { Gullet } }\n";
    // Tusks jutting up from the underjaw past the lip.
    for (double dz : {-0.1, 0.085})
        s << "cone { " << b.at(Jw(23, 3), dz) << ", " << povNumber(b.r(3.6)) << ", " << b.at(Jw(27, -12), dz - 0.01)
          << ", " << povNumber(b.r(0.6)) << " texture { Bone } }\n";
    // The eye's size carries the expression: 3.3 startled, 1.0 hurt, 2.0 fierce and 2.5 otherwise.
    // The far eye is drawn at 0.8 of that.
    const double eye = o.face == kStartled ? 3.3 : o.face == kHurt ? 1.0 : o.face == kFierce ? 2.0 : 2.5;
    s << "sphere { " << b.at(Hd(23, -11), -0.1) << ", " << povNumber(b.r(eye)) << " texture { OgreEye } }\n";
    s << "sphere { " << b.at(Hd(23, -11), 0.09) << ", " << povNumber(b.r(eye * 0.8)) << " texture { OgreEye } }\n";
    s << "sphere { 0, 1 scale " << povVector(b.r(7), b.r(11), b.r(3)) << " rotate z * -20 translate " << b.at(Hd(-2, -12), -0.2)
      << " texture { OgreTex } }\n";
    s << "torus { " << povNumber(b.r(3)) << ", " << povNumber(b.r(0.8)) << " rotate x * 90 translate " << b.at(Hd(-3, -2), -0.23)
      << " texture { Iron } }\n";
    // In a cubic sweep the first and last points only steer the curve, so the visible hair runs
    // from the second to the fourth. Moving an end point changes its slope, not its length.
    s << "sphere_sweep { cubic_spline 5, " << b.at(Hd(8, -30), 0) << ", " << povNumber(b.r(4)) << ", "
      << b.at(Hd(2, -34), 0) << ", " << povNumber(b.r(5)) << ", " << b.at(Hd(-8, -33), 0.02) << ", "
      << povNumber(b.r(4.5)) << ", " << b.at(Hd(-16, -24), 0.03) << ", " << povNumber(b.r(2.5)) << ", "
      << b.at(Hd(-18, -16), 0.03) << ", " << povNumber(b.r(1)) << " texture { Hair } }\n";
    // Spatter where the teeth go in.
    for (int bite : {3, 10, 18})
        if (f == bite || f == bite + 1) {
            for (int i = 0; i < 7; ++i) {
                // 4 * i % 3 groups as (4 * i) % 3, so the distances run 8, 9, 10, 8, 9, 10, 8 on
                // the bite and 6 more a frame later. The angles start at -2.6 and end near 0.1, a
                // fan over the top of the mouth, and the second frame also drops by 3 pixels as
                // the drops fall.
                const double a = -2.6 + 0.45 * i + 0.3 * (f - bite), d = 8 + 4 * i % 3 + 6 * (f - bite);
                s << "sphere { " << b.at(fr.mouth + QPointF(4 + d * std::cos(a), 2 + d * std::sin(a) + 3 * (f - bite)), -0.28)
                  << ", " << povNumber(b.r(1.6 - 0.1 * i)) << " texture { Blood } }\n";
            }
        }
}

// What sets one dead man apart: the names of two textures, which must be declared before his text
// is parsed, the depth of his middle, and `shift`, in pixels down the picture.
struct Dead {
    const char* shirt;
    const char* legs;
    double z0, shift;
};

void deadMan(std::ostringstream& s, std::ostringstream& pools, QRectF* bounds, const Zombie& z, const Dead& d,
             bool held) {
    const ZombieFrame fr = zombieFrame(z);
    const QTransform& S = fr.spine;
    // The shift is dropped while he is held, as his pose then hangs from the ogre's hand, which is
    // drawn without one. His thin limbs are thickened by 1.6 to bring the blob's surface back out.
    Body b(s, pools, bounds, d.z0, held ? 0.0 : d.shift, 1.6);
    auto L = [&](double x, double y) { return S.map(QPointF(x, y)); };
    // Moves the skull forwards and up from the neck and enlarges it by 1.15. The jaw is hung from
    // this same frame, so it grows and moves along.
    QTransform ht = fr.head;
    ht.translate(6, -8);
    ht.scale(1.15, 1.15);
    auto Hd = [&](double x, double y) { return ht.map(QPointF(x, y)); };
    // Redeclared for each man so the rot follows his own hip. POV-Ray reads the text in order, so
    // everything that uses the name must be written before the next man begins.
    s << "#declare DeadSkin = texture { RotSkin translate " << b.at(z.hip, 0) << " }\n";
    // Torso, legs and arms share one blob, with a texture on each component, so shirt, breeches
    // and skin run into one another without a seam.
    s << "blob { threshold 0.5\n";
    b.sphere(L(0, -3), 0.0, 10.5, 1, d.legs);
    b.sphere(L(1, -15), 0.0, 9.5, 1, d.shirt);
    b.sphere(L(1, -27), 0.0, 11, 1, d.shirt);
    b.sphere(fr.shN, -0.11, 7, 0.9, d.shirt);
    b.sphere(fr.shF, 0.11, 7, 0.9, d.shirt);
    b.cyl(L(1, -34), 0.0, Hd(-1, 3), 0.0, 4, 1, "DeadSkin");
    // Legs.
    for (int side = 0; side < 2; ++side) {
        const QPointF hip = side ? L(3, -1) : L(-3, 1);
        QPointF ft = side ? z.footF : z.footN;
        const double dz = side ? 0.07 : -0.07;
        const QPointF knee = reachJoint(hip, ft, 25, 24, bendToward(hip, ft, QPointF(-1, -0.2)));
        b.cyl(hip, dz, knee, dz, 6, 1, d.legs);
        b.cyl(knee, dz, lerpp(knee, ft, 0.8f), dz, 4.3, 1, d.legs);
        const QPointF along = unitOf(ft - knee);
        // Taking the size of along.y keeps the toes pointing left, the way he faces, however the
        // leg lies. A vertical shin gives about (-0.97, 0.22), a level one 45 degrees down to the
        // left.
        const QPointF toe = unitOf(QPointF(-std::fabs(along.y()) - 0.3, 0.3));
        // The radius carries the 1.6 by hand, since this line bypasses cyl(), which would apply
        // it.
        s << "  cylinder { " << b.foot(ft, dz, 3) << ", " << b.foot(ft + toe * 6, dz, 3) << ", "
          << povNumber(b.r(3 * 1.6)) << ", 1 texture { DeadSkin } }\n";
        if (ft.y() + (held ? 0 : d.shift) > 318) b.pool(ft + toe * 3, dz, 12, 0.7);
    }
    // Arms, bony and grey, the hands clawed or flat for a slap.
    for (int side = 0; side < 2; ++side) {
        const QPointF sh = side ? fr.shF : fr.shN;
        QPointF w = side ? z.handF : z.handN;
        const double dz = side ? 0.12 : -0.13;
        const QPointF el = reachJoint(sh, w, 19, 18, bendToward(sh, w, QPointF(0.3, 1)));
        b.cyl(sh, dz, el, dz, 3.9, 1, "DeadSkin");
        b.cyl(el, dz, w, dz, 3.0, 1, "DeadSkin");
        const QPointF u = unitOf(w - el);
        b.sphere(w + u * 3, dz, 4, 1, "DeadSkin");
        const QPointF n(-u.y(), u.x());
        const double flat = side ? 0 : z.slap;
        for (int i = 0; i < 3; ++i) {
            const QPointF base = w + u * 5 + n * ((i - 1) * 1.3);
            // At slap 1 the fingers lie straight along the hand; at 0 they hook about 42 degrees
            // to one side as claws. The far hand has no slap and is always clawed.
            const QPointF tip = base + unitOf(u + n * (1 - flat) * 0.9) * 5;
            b.cyl(base, dz + (i - 1) * 0.015, tip, dz + (i - 1) * 0.018, 1.3, 1, "DeadSkin");
        }
    }
    // Keeps what lies above y = -0.876, just over the floor. When he is stretched out, the thick
    // blobs reach below the ground, and this cuts them off flat.
    s << "  clipped_by { plane { -y, " << povNumber(-kFloorY - 0.004) << " } } }\n";
    if (!held) b.pool(z.hip, 0.0, 30, 0.35);
    // The head: a gaunt skull, sunken eyes, the jaw hanging loose.
    s << "blob { threshold 0.5\n";
    b.sphere(Hd(0, -3), 0.0, 9);
    b.sphere(Hd(5, -1), -0.02, 6, 0.8);
    b.sphere(Hd(7, -4), -0.04, 3.5, 0.7);
    s << "  texture { DeadSkin } }\n";
    const QTransform HJ = jawFrame(ht, QPointF(1, 3), 0.1 + 0.6 * z.jaw);
    s << "blob { threshold 0.5\n";
    b.sphere(HJ.map(QPointF(3, 1.5)), 0.0, 5.2, 1);
    b.sphere(HJ.map(QPointF(6, 2)), -0.01, 3.8, 0.8);
    s << "  texture { DeadSkin } }\n";
    s << "sphere { " << b.at(Hd(4, 1.5), 0.0) << ", " << povNumber(b.r(4.2)) << " texture { Gullet } }\n";
    s << "sphere { " << b.at(Hd(5.5, -3.5), -0.07) << ", " << povNumber(b.r(2.6)) << " texture { Socket } }\n";
    s << "sphere { " << b.at(Hd(6, -3.4), -0.085) << ", " << povNumber(b.r(0.6)) << " texture { DeadEye } }\n";
    // Lank hair plastered to the back of the skull.
    s << "sphere { 0, 1 scale " << povVector(b.r(9), b.r(6), b.r(8)) << " translate " << b.at(Hd(-3, -7), 0.01) << " texture { DeadHair } }\n";
}

}  // namespace

std::string larderFigures(int f, QRectF* bounds) {
    *bounds = QRectF();
    // The bounds were emptied first, so what an earlier call left there is not carried over.
    std::ostringstream s;
    s << R"pov(
background { rgbt <0, 0, 0, 1> }
// A sallow olive hide, blotched darker and warmer, greasy where it stretches.
#declare OgreSkin = texture { pigment { bozo turbulence 0.4 scale 0.22 color_map { [0 rgb <0.24, 0.27, 0.13>] [0.45 rgb <0.19, 0.22, 0.11>] [0.75 rgb <0.25, 0.19, 0.11>] [1 rgb <0.15, 0.16, 0.09>] } }
  normal { average normal_map { [1 bumps 0.35 scale 0.03] [1 wrinkles 0.45 scale 0.07] } } finish { diffuse 0.85 specular 0.45 roughness 0.03 } }
#declare Leather = texture { pigment { granite scale 0.1 color_map { [0 rgb <0.17, 0.1, 0.06>] [1 rgb <0.09, 0.055, 0.035>] } } normal { wrinkles 0.6 scale 0.03 } finish { diffuse 0.8 specular 0.35 roughness 0.03 } }
#declare Hide = texture { pigment { wrinkles turbulence 0.5 scale <0.05, 0.2, 0.05> color_map { [0 rgb <0.2, 0.12, 0.07>] [0.6 rgb <0.38, 0.25, 0.14>] [1 rgb <0.48, 0.35, 0.2>] } }
  normal { wrinkles 0.9 scale <0.03, 0.12, 0.03> } finish { diffuse 0.85 } }
#declare Hair = texture { pigment { rgb <0.05, 0.035, 0.03> } normal { bumps 0.6 scale 0.01 } finish { specular 0.4 roughness 0.02 } }
#declare Gullet = texture { pigment { rgb <0.16, 0.025, 0.02> } finish { diffuse 0.6 } }
#declare Scar = texture { pigment { rgb <0.3, 0.12, 0.1> } normal { bumps 0.8 scale 0.01 } finish { diffuse 0.8 specular 0.4 roughness 0.02 } }
#declare OgreEye = texture { pigment { rgb <1.1, 0.75, 0.2> } finish { emission 0.5 diffuse 0.5 specular 0.9 roughness 0.005 } }
#declare Blood = texture { pigment { rgb <0.32, 0.02, 0.015> } finish { specular 0.8 roughness 0.01 } }
// The dead: grey-green skin gone purple and black where it rots, rags of shirt, torn breeches.
#declare RotSkin = texture { pigment { bozo turbulence 0.6 scale 0.05 color_map { [0 rgb <0.24, 0.27, 0.2>] [0.4 rgb <0.17, 0.21, 0.15>] [0.62 rgb <0.2, 0.13, 0.16>] [0.8 rgb <0.08, 0.04, 0.04>] [1 rgb <0.12, 0.05, 0.04>] } }
  normal { wrinkles 0.5 scale 0.02 } finish { diffuse 0.85 specular 0.35 roughness 0.03 } }
#declare ShirtA = texture { pigment { bozo turbulence 0.8 scale 0.06 color_map { [0 rgb <0.15, 0.17, 0.24>] [0.6 rgb <0.1, 0.11, 0.16>] [0.8 rgb <0.2, 0.07, 0.05>] [1 rgb <0.25, 0.28, 0.2>] } } normal { wrinkles 0.7 scale 0.02 } finish { diffuse 0.85 } }
#declare ShirtB = texture { pigment { bozo turbulence 0.8 scale 0.06 color_map { [0 rgb <0.3, 0.1, 0.06>] [0.6 rgb <0.2, 0.07, 0.05>] [0.8 rgb <0.1, 0.04, 0.03>] [1 rgb <0.28, 0.3, 0.22>] } } normal { wrinkles 0.7 scale 0.02 } finish { diffuse 0.85 } }
#declare LegsA = texture { pigment { granite scale 0.06 color_map { [0 rgb <0.2, 0.15, 0.1>] [1 rgb <0.12, 0.09, 0.06>] } } normal { wrinkles 0.6 scale 0.02 } finish { diffuse 0.85 } }
#declare LegsB = texture { pigment { granite scale 0.06 color_map { [0 rgb <0.15, 0.14, 0.13>] [1 rgb <0.08, 0.075, 0.07>] } } normal { wrinkles 0.6 scale 0.02 } finish { diffuse 0.85 } }
#declare Socket = texture { pigment { rgb <0.03, 0.01, 0.01> } }
#declare DeadHair = texture { pigment { rgb <0.05, 0.045, 0.04> } normal { wrinkles 1 scale 0.01 } finish { specular 0.3 roughness 0.03 } }
#declare DeadEye = texture { pigment { rgb <0.7, 0.72, 0.5> } finish { emission 0.2 specular 0.8 roughness 0.01 } }
)pov";
    // All three poses must be taken at the same frame, and the first dead man also needs this very
    // ogre, for his hand and bite.
    const Ogre o = ogreAt(float(f));
    const Zombie a = zombieAAt(float(f), o), bz = zombieBAt(float(f));
    std::ostringstream pools;
    // Depths place this man behind the ogre at 0.24 and the other in front at -0.3, near the
    // gripping arm at -0.34. Depth alone settles what hides what, so the writing order matters
    // only for the textures declared along the way.
    deadMan(s, pools, bounds, bz, Dead{"ShirtB", "LegsB", 0.24, 0.0}, false);
    ogre(s, pools, bounds, f);
    deadMan(s, pools, bounds, a, Dead{"ShirtA", "LegsA", -0.3, 6.0}, heldByOgre(f));
    return s.str() + pools.str();
}

}  // namespace assetgen
