// A small 2D skeletal rig: bones hang from parents with keyed joint angles; limbs are tapered
// capsules shaded across their width by the scene's lights, with a rim of light on the lit edge.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <vector>

#include "toolkit/Paint.h"

namespace assetgen {

// A keyed value over time, interpolated with Catmull-Rom splines. With a period the keys wrap
// (the value at t + period equals the value at t), which is how loops join without a jump.
class Track {
public:
    Track() = default;
    Track(std::initializer_list<std::pair<float, float>> keys, float period = 0);
    float at(float t) const;

private:
    std::vector<std::pair<float, float>> keys_;
    float period_ = 0;
};

float smoothstep(float e0, float e1, float x);
float easeInOut(float t);  // 0..1 -> 0..1, gentle at both ends

struct Bone {
    int parent = -1;
    float length = 10;
    float w0 = 4, w1 = 3;  // half widths at start and end
    QColor colour;
};

struct RigPose {
    QPointF root;
    std::vector<float> angle;  // per bone, radians, relative to the parent (root bones: absolute)
};

struct RigFrame {
    std::vector<QPointF> start, end;
    std::vector<float> world;  // world angle per bone; direction (cos, sin), y down
};

class Rig {
public:
    int addBone(int parent, float length, float w0, float w1, QColor colour);
    const Bone& bone(int i) const { return bones_[i]; }
    int size() const { return static_cast<int>(bones_.size()); }
    RigFrame solve(const RigPose& pose) const;
    QPainterPath limbPath(int i, const RigFrame& f) const;
    void drawLimb(QPainter& p, int i, const RigFrame& f, const Lighting& light, float rim = 1.0f) const;

private:
    std::vector<Bone> bones_;
};

// A tapered capsule from a (half width wa) to b (half width wb).
QPainterPath capsule(QPointF a, QPointF b, qreal wa, qreal wb);
// Fill a shape lit by the scene: gradient from the shadowed to the lit side, then a rim of light.
void shadeShape(QPainter& p, const QPainterPath& path, const QColor& base, const Lighting& light, float rim = 1.0f,
                float rimWidth = 2.5f);

}  // namespace assetgen

namespace assetgen {
// Two-bone reach: the elbow (or knee) for a limb from `root` to `target` with the given bone
// lengths; `bend` +1 or -1 picks the side the joint bends to. Targets out of reach are pulled in.
QPointF reachJoint(QPointF root, QPointF& target, float upper, float lower, float bend);
// A sampled track set keyed by name-less index, for poses keyed per frame.
inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }
inline QPointF lerpp(QPointF a, QPointF b, float t) { return a + (b - a) * t; }
}  // namespace assetgen
