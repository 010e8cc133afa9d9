/*
 * Evaluates keyed motion curves, poses a chain of bones and paints the limbs in the scene's light.
 * A pose goes through Rig::solve(), which yields the start, end and world angle of the bones;
 * limbPath() and drawLimb() then use that frame, which must come from the same rig because bones
 * are matched by index. shadeShape() does the lighting and works for any path. reachJoint() stands
 * apart from the rig and returns a joint position, not an angle.
 */
#include "toolkit/Rig.h"

#include <QLinearGradient>

#include <algorithm>
#include <cmath>

namespace assetgen {

// at() searches upwards in time, so the keys are sorted here. Keys of a periodic track should lie
// within one period, or their wrapped copies fall out of order.
Track::Track(std::initializer_list<std::pair<float, float>> keys, float period) : keys_(keys), period_(period) {
    std::sort(keys_.begin(), keys_.end());
}

float Track::at(float t) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].second;
    const int n = static_cast<int>(keys_.size());
    // Accepts indices past either end. With three keys and period 1, key(-1) is the last key one
    // period earlier and key(3) is the first key one period later. Without a period the index
    // sticks to the end keys.
    auto key = [&](int i) -> std::pair<float, float> {
        if (period_ > 0) {
            const int wraps = (i >= 0) ? i / n : -((-i + n - 1) / n);
            const int j = i - wraps * n;
            return {keys_[j].first + wraps * period_, keys_[j].second};
        }
        return keys_[std::clamp(i, 0, n - 1)];
    };
    if (period_ > 0) {
        // fmod keeps the sign of its input, hence the correction. With the first key at 0.2 and
        // period 1, t = 0.1 becomes -0.1, then 0.9, then 1.1, which lies before the wrapped first
        // key at 1.2.
        t = std::fmod(t - keys_[0].first, period_);
        if (t < 0) t += period_;
        t += keys_[0].first;
    } else {
        if (t <= keys_.front().first) return keys_.front().second;
        if (t >= keys_.back().first) return keys_.back().second;
    }
    int i = 0;
    while (i + 1 < n + (period_ > 0 ? 1 : 0) && key(i + 1).first <= t) ++i;
    const auto k0 = key(i - 1), k1 = key(i), k2 = key(i + 1), k3 = key(i + 2);
    const float span = k2.first - k1.first;
    const float u = span > 0 ? (t - k1.first) / span : 0;
    // Catmull-Rom with tangents scaled to uneven key spacing.
    const float m1 = (k2.second - k0.second) / std::max(1e-4f, k2.first - k0.first) * span;
    // Tangents are measured per segment, and the floor avoids division by zero when keys share a
    // time. At the end of a track without a period, k3 equals k2, so the tangent becomes the plain
    // slope of the last segment.
    const float m2 = (k3.second - k1.second) / std::max(1e-4f, k3.first - k1.first) * span;
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * k1.second + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * k2.second +
           (u3 - u2) * m2;
}

float smoothstep(float e0, float e1, float x) {
    // The two edges must differ. With e0 above e1 the curve falls as x grows.
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float easeInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 0.5f - 0.5f * std::cos(3.14159265f * t);
}

// The returned index is what children pass as parent. A parent must be added before its children,
// because solve() makes a single forward pass.
int Rig::addBone(int parent, float length, float w0, float w1, QColor colour) {
    bones_.push_back({parent, length, w0, w1, colour});
    return static_cast<int>(bones_.size()) - 1;
}

RigFrame Rig::solve(const RigPose& pose) const {
    RigFrame f;
    const size_t n = bones_.size();
    f.start.resize(n), f.end.resize(n), f.world.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Bone& b = bones_[i];
        // A pose may list fewer angles than there are bones; the rest continue straight on from
        // their parents.
        const float local = i < pose.angle.size() ? pose.angle[i] : 0.0f;
        if (b.parent < 0) {
            f.world[i] = local;
            f.start[i] = pose.root;
        } else {
            f.world[i] = f.world[b.parent] + local;
            f.start[i] = f.end[b.parent];
        }
        // With y pointing down, a growing angle turns the bone clockwise on screen.
        f.end[i] = f.start[i] + QPointF(std::cos(f.world[i]), std::sin(f.world[i])) * b.length;
    }
    return f;
}

QPainterPath capsule(QPointF a, QPointF b, qreal wa, qreal wb) {
    QPainterPath path;
    const QPointF d = b - a;
    const qreal len = std::hypot(d.x(), d.y());
    // A bone of no length has no direction to divide by, so it becomes a circle of the larger half
    // width.
    if (len < 1e-6) {
        path.addEllipse(a, std::max(wa, wb), std::max(wa, wb));
        return path;
    }
    const QPointF u = d / len, n(-u.y(), u.x());
    path.moveTo(a + n * wa);
    path.lineTo(b + n * wb);
    path.arcTo(QRectF(b.x() - wb, b.y() - wb, 2 * wb, 2 * wb), -std::atan2(n.y(), n.x()) * 180 / M_PI, -180);
    path.lineTo(a - n * wa);
    path.arcTo(QRectF(a.x() - wa, a.y() - wa, 2 * wa, 2 * wa), -std::atan2(-n.y(), -n.x()) * 180 / M_PI, -180);
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath Rig::limbPath(int i, const RigFrame& f) const {
    return capsule(f.start[i], f.end[i], bones_[i].w0, bones_[i].w1);
}

// Lights the shape as if it were rounded: the light is sampled once at the centre for a surface
// facing the strongest light and once for one facing away, and the gradient runs between the two.
void shadeShape(QPainter& p, const QPainterPath& path, const QColor& base, const Lighting& light, float rim,
                float rimWidth) {
    const QRectF r = path.boundingRect();
    const QPointF c = r.center();
    float strength = 0;
    QColor lc;
    const QPointF d = light.mainDir(c, &strength, &lc);
    const qreal half = std::max(r.width(), r.height()) * 0.5;
    float lit[3], dark[3];
    light.at(c, d, lit);
    light.at(c, -d, dark);
    auto tint = [&](const float m[3]) {
        return QColor::fromRgbF(std::min(1.0f, float(base.redF()) * m[0]), std::min(1.0f, float(base.greenF()) * m[1]),
                                std::min(1.0f, float(base.blueF()) * m[2]));
    };
    QLinearGradient g(c - d * half, c + d * half);
    g.setColorAt(0.0, tint(dark));
    g.setColorAt(0.55, mix(tint(dark), tint(lit), 0.45f));
    g.setColorAt(1.0, tint(lit));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    if (rim > 0 && strength > 0.02f) {
        // Removing a copy shifted away from the light leaves a thin sliver along the lit edge, at
        // most about rimWidth wide.
        const QPainterPath edge = path.subtracted(path.translated(-d * rimWidth));
        const QColor rc = mix(lc, QColor(255, 240, 200), 0.3f);
        p.setBrush(withAlpha(rc, std::min(0.85f, strength * 0.9f * rim)));
        p.drawPath(edge);
    }
    p.restore();
}

void Rig::drawLimb(QPainter& p, int i, const RigFrame& f, const Lighting& light, float rim) const {
    shadeShape(p, limbPath(i, f), bones_[i].colour, light, rim);
}

}  // namespace assetgen

namespace assetgen {
// Places the joint with the law of cosines: a is the distance along the line to the target, h the
// offset to the side. Bones of 5 and 5 with a target 6 away give a = 3 and h = 4. The caller's
// target is changed when it is out of reach.
QPointF reachJoint(QPointF root, QPointF& target, float upper, float lower, float bend) {
    QPointF d = target - root;
    float dist = std::hypot(float(d.x()), float(d.y()));
    // Stopping just short of full length keeps a slight bend, so the joint does not flatten
    // completely.
    const float maxReach = (upper + lower) * 0.999f;
    if (dist > maxReach) {
        target = root + d * (maxReach / dist);
        d = target - root;
        dist = maxReach;
    }
    // A target closer than the difference of the bone lengths cannot form a triangle. The floor
    // also keeps the division below from hitting zero.
    dist = std::max(dist, std::fabs(upper - lower) + 1e-3f);
    const float a = (upper * upper - lower * lower + dist * dist) / (2 * dist);
    const float h = std::sqrt(std::max(0.0f, upper * upper - a * a));
    const QPointF u = d / std::max(1e-4f, std::hypot(float(d.x()), float(d.y())));
    const QPointF n(-u.y(), u.x());
    return root + u * a + n * (h * bend);
}
}  // namespace assetgen
