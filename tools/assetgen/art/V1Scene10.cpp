// Scene 10, the castle's slaughter shed. A shed of hand-laid stone under smoke-black timbers: two
// split hogs sway on their chains from a hanging beam, a cauldron steams over the hearth fire,
// torches burn on both walls, and in the middle of it all stands the shed's keeper, a heavy
// hooded butcher in a long leather apron, a bearded axe in his right fist and a pump gun in his
// left. Now and then he chops at the air, overhand or with a backhand cut; or he racks the gun,
// shoulders it, holds his aim and fires, working the pump after each shot.
// Everything is a lit form rendered by POV-Ray under the set's own lights: the set once, in
// strips; each moving part per frame alone on a transparent ground, in its cell's window, laid
// over the set. The keeper's frames keep only his own pixels (and his shadow's); the rest is the
// key. Frames that come out the same are rendered once.
#include <QPainter>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/V1Scene10Pov.h"
#include "art/V1Scenes.h"
#include "art/Common.h"
#include "toolkit/Noise.h"
#include "toolkit/Paint.h"
#include "toolkit/PovRender.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;

constexpr Rect kHooks{24, 119, 142, 90};     // the swinging carcasses
constexpr Rect kKeeper{193, 130, 269, 239};  // the keeper, drawn over his own patch of the shed
constexpr Rect kPot{123, 208, 94, 93};       // the hearth's fire and the cauldron's steam
constexpr int kHookFrames = 16;
constexpr int kKeeperFrames = 46;
constexpr int kPotFrames = 36;
// The keeper's telling moments.
constexpr int kChop = 15, kCut = 22, kRack = 35, kShot = 40;
constexpr int kW = 512, kH = 384;
constexpr int kScale = 2;  // rendered at twice the design size, then averaged down
constexpr int kSetStrips = 12;
// A keeper's pixel shows where he covers at least this much of it (blended over the shed);
// thinner fringes are left to the key.
constexpr double kCoverage = 0.3;

// ---- the keeper's poses --------------------------------------------------------------------------
constexpr double kRad = kPi / 180.0;
const V3 kHip{0.9, -0.2, 0};

V3 angled(double degrees, double depth) { return unit({std::cos(degrees * kRad), std::sin(degrees * kRad), depth}); }

// The gun's top: up, square to its barrel.
V3 topOf(V3 dir) { return unit(V3{0, 1, 0} - dir * dot(V3{0, 1, 0}, dir)); }

// At rest: the axe upright against his right shoulder, the gun hanging from his left fist.
KeeperPose restPose(double breath) {
    KeeperPose s;
    s.breath = breath;
    s.hip = kHip + V3{0, -0.004 * breath, 0};
    s.yaw = 8;
    s.lean = 4;
    s.headYaw = 6;
    s.headPitch = -3 + 2 * breath;
    s.rightHand = {0.52, 0.06 + 0.008 * breath, -0.26};
    s.axeDir = angled(104, 0.12);
    s.axeEdge = angled(14, 0);
    s.leftHand = {1.3, -0.24 + 0.006 * breath, -0.18};
    s.gunGrip = s.leftHand;
    s.gunDir = unit({0.42, -0.72, -0.5});
    s.gunUp = unit(cross(s.gunDir, V3{0, 0, 1}) * -1);
    return s;
}

// A swing of the axe in his right fist: the fist's place, the haft's angle on the picture (degrees,
// counter-clockwise from the right), which way the blade leads (+1 counter-clockwise), his turn
// and bend.
struct AxeKey {
    double x, y, z, angle, lead, yaw, lean;
};

KeeperPose swingPose(const AxeKey& k) {
    KeeperPose s = restPose(0);
    s.rightHand = {k.x, k.y, k.z};
    s.axeDir = angled(k.angle, 0.1);
    s.axeEdge = angled(k.angle + 90 * k.lead, 0);
    s.yaw = k.yaw;
    s.lean = k.lean;
    s.headYaw = 0.6 * k.yaw;
    return s;
}

// The gun in both hands at his hip, ready; `t` 0..1 raises it to his left shoulder and his eye.
KeeperPose gunPose(double t, double breath, double pump) {
    KeeperPose s = restPose(breath);
    s.axeInHand = false;
    const double e = t * t * (3 - 2 * t);
    s.yaw = 14 + 6 * e;
    s.lean = 6 - 4 * e;
    s.headYaw = 6 + 10 * e;
    s.headPitch = 2 + 9 * e + 1.5 * breath;
    const V3 hipGrip{1.08, 0.18 - 0.006 * breath, -0.5}, eyeGrip{0.79, 0.44 - 0.004 * breath, -0.34};
    const V3 hipDir = unit({-0.88, 0.2, -0.3}), eyeDir = unit({-0.95, 0.05, -0.3});
    s.gunGrip = hipGrip + (eyeGrip - hipGrip) * e;
    s.gunDir = unit(hipDir + (eyeDir - hipDir) * e);
    s.gunUp = topOf(s.gunDir);
    s.pump = pump;
    s.leftHand = s.gunGrip;
    s.rightHand = s.gunGrip + s.gunDir * (0.42 - 0.12 * pump) - s.gunUp * 0.03;
    return s;
}

// The gun tipped up (degrees) and pulled back along itself, as the kick throws it.
KeeperPose kicked(KeeperPose s, double up, double back) {
    const V3 side = unit(cross(s.gunDir, s.gunUp));
    const double a = up * kRad;
    // Rotated about its side axis, muzzle rising.
    s.gunDir = unit(s.gunDir * std::cos(a) + s.gunUp * std::sin(a));
    s.gunUp = unit(cross(side, s.gunDir));
    if (s.gunUp.y < 0) s.gunUp = s.gunUp * -1;
    s.gunGrip = s.gunGrip - s.gunDir * back;
    s.leftHand = s.gunGrip;
    s.rightHand = s.gunGrip + s.gunDir * (0.42 - 0.12 * s.pump) - s.gunUp * 0.03;
    return s;
}

KeeperPose keeperPose(int f) {
    // Idle: one slow breath over the twelve frames, the same going out as coming in.
    if (f <= 11) return restPose(0.5 - 0.5 * std::cos(kTau * f / 12.0));
    // The overhand chop: the axe raised high over his head (slow at the top), then down across
    // him (the swish), the follow-through low at his left, and back to his shoulder.
    static const AxeKey chop[] = {{0.56, 0.22, -0.24, 100, -1, 6, 2},   {0.6, 0.42, -0.1, 60, -1, 0, -4},
                                  {0.7, 0.58, -0.05, 22, -1, -4, -7},  {1.15, 0.08, -0.42, -62, -1, -14, 12},
                                  {1.2, -0.12, -0.36, -80, -1, -16, 14}, {0.8, 0.02, -0.3, 40, -1, -4, 8},
                                  {0.56, 0.08, -0.26, 98, -1, 6, 4}};
    if (f >= 12 && f <= 18) return swingPose(chop[f - 12]);
    // The backhand: the axe brought across to his left shoulder, held, then cut back across to
    // his right.
    static const AxeKey cut[] = {{0.85, 0.3, -0.32, 80, 1, -6, 2},
                                 {1.2, 0.46, -0.34, 40, 1, -22, 0},
                                 {1.26, 0.52, -0.3, 32, 1, -26, -2},
                                 {0.42, 0.02, -0.34, 205, 1, 18, 8},
                                 {0.5, 0.04, -0.28, 140, 1, 10, 5}};
    if (f >= 19 && f <= 23) return swingPose(cut[f - 19]);
    // Raising the gun from the hip to the eye (and, played backwards, lowering it); frame 24 is
    // never shown and repeats 25. The raise stops just short of the aim, so the hold that follows
    // still moves.
    if (f <= 29) {
        static const double raise[] = {0, 0, 0.22, 0.55, 0.82, 0.94};
        return gunPose(raise[f - 24], 0, 0);
    }
    // The aim held, breathing: the same breath in and out.
    if (f <= 34) return gunPose(1, 0.5 - 0.5 * std::cos(kTau * (f - 30) / 5.0), 0);
    if (f <= 39) {
        // Racked with a jerk: the pump snapped back and a spent shell thrown out, the pump sent
        // home, then the gun settles at his hip.
        static const double pump[] = {1, 0.35, 0, 0, 0};
        static const double tip[] = {-9, -4, 0, 0, 0};
        KeeperPose s = kicked(gunPose(0, 0.2 * (f - 35), pump[f - 35]), tip[f - 35], 0);
        s.shell = f - 35 <= 2 ? f - 35 : -1;
        return s;
    }
    // The shot, the kick, and the pump worked again.
    static const double up[] = {0, 11, 5, 1, -3, -1}, back[] = {0, 0.06, 0.03, 0, 0, 0};
    static const double pump[] = {0, 0, 0, 0, 1, 0.2};
    KeeperPose s = gunPose(1, 0, pump[f - 40]);
    s = kicked(s, up[f - 40], back[f - 40]);
    s.yaw -= up[f - 40] * 0.3;
    s.lean -= up[f - 40] * 0.3;
    s.flash = f == kShot ? 1 : f == kShot + 1 ? 0.3 : 0;
    s.smoke = f > kShot ? f - kShot - 1 : -1;
    s.shell = f >= 44 ? f - 44 : -1;
    return s;
}

// ---- putting the frames together -----------------------------------------------------------------
QRect window(const Rect& r) { return QRect(r.x * kScale, r.y * kScale, r.w * kScale, r.h * kScale); }

bool fail(std::string* error, const std::string& what) {
    if (error) *error = "scene 10: " + what;
    return false;
}

// Where a part's render (alone, at kScale) first shows in the outer ring of its cell, in design
// pixels; false when it keeps clear, so that no straight cut edge shows.
bool reachesRim(const QImage& layer, const Rect& r, QPoint* where) {
    for (int y = 0; y < layer.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const bool rim = x < kScale || y < kScale || x >= layer.width() - kScale || y >= layer.height() - kScale;
            if (rim && qAlpha(p[x]) != 0) {
                *where = QPoint(r.x + x / kScale, r.y + y / kScale);
                return true;
            }
        }
    }
    return false;
}

// A plain cell: the part laid over the set's own pixels and averaged down.
QImage plainCell(const QImage& setLo, const Rect& r, const QImage& layer) {
    QImage hi = blownUp(setLo.copy(r.x, r.y, r.w, r.h), kScale);
    {
        QPainter p(&hi);
        p.drawImage(QPoint(0, 0), layer.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return downsample(hi, kScale);
}

// A keyed cell of the keeper: where he (or his shadow or smoke) covers enough of a pixel, the
// pixel as it shows over the shed; everywhere else exact black, the key.
QImage keyedCell(const QImage& backdrop, const QImage& layer) {
    const QImage pm = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(backdrop.width(), backdrop.height(), QImage::Format_RGB32);
    constexpr double n = kScale * kScale * 255.0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < kScale; ++j) {
                const auto* row = reinterpret_cast<const QRgb*>(pm.constScanLine(y * kScale + j)) + x * kScale;
                for (int i = 0; i < kScale; ++i) r += qRed(row[i]), g += qGreen(row[i]), b += qBlue(row[i]), a += qAlpha(row[i]);
            }
            r /= n, g /= n, b /= n, a /= n;
            QRgb c = qRgb(0, 0, 0);
            if (a >= kCoverage) {
                const QRgb under = backdrop.pixel(x, y);
                c = toRgbNoKey(float(r + (1 - a) * qRed(under) / 255.0), float(g + (1 - a) * qGreen(under) / 255.0),
                               float(b + (1 - a) * qBlue(under) / 255.0));
            }
            out.setPixel(x, y, c);
        }
    return out;
}

// Whether the keeper shows where the cauldron's cell, drawn after him, would cover him.
bool underThePot(const QImage& cell, QPoint* where) {
    for (int y = kPot.y; y < kPot.y + kPot.h; ++y)
        for (int x = kKeeper.x; x < kPot.x + kPot.w; ++x)
            if ((cell.pixel(x - kKeeper.x, y - kKeeper.y) & 0xffffff) != 0) {
                *where = QPoint(x, y);
                return true;
            }
    return false;
}

// ---- sounds ------------------------------------------------------------------------------------
constexpr int kRate = 22050;

Wave shotgunWave() {
    // The blast: a crack of the charge, a deep thump of the powder, and the shed throwing it back
    // off its walls in a short rattling tail.
    const int n = kRate * 12 / 10;
    std::vector<float> s(n, 0.0f);
    Noise noise(1701);
    Biquad crackHp = Biquad::highpass(kRate, 1800, 0.7f);
    Biquad boomLp = Biquad::lowpass(kRate, 420, 0.8f);
    Biquad tailLp = Biquad::lowpass(kRate, 1400, 0.7f);
    Biquad tailLp2 = Biquad::lowpass(kRate, 260, 0.7f);
    float ph = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float crack = crackHp(w) * std::exp(-t / 0.006f);
        const float boom = boomLp(w) * std::exp(-t / 0.07f) * (1 - std::exp(-t / 0.002f));
        ph += kTau * (40 + 110 * std::exp(-t / 0.03f)) / kRate;
        const float thump = std::sin(ph) * std::exp(-t / 0.12f);
        // Reflections off the walls: later, softer, duller.
        float tail = 0;
        for (const float d : {0.045f, 0.083f, 0.131f}) {
            if (t > d) tail += std::exp(-(t - d) / 0.05f) * 0.5f;
        }
        const float room = (tailLp(w) * 0.6f + tailLp2(w) * 1.4f) * (std::exp(-t / 0.3f) * 0.5f + tail * 0.7f);
        s[i] = crack * 1.3f + boom * 3.0f + thump * 0.8f + room * 0.9f;
    }
    normalise(s, 0.9f);
    fadeEnds(s, 2, n / 2);
    return {kRate, s};
}

// A hard metal-on-metal clack: a click of noise and the ring of small steel parts.
void clack(std::vector<float>& s, float at, float pitch, float level, uint32_t seed) {
    Noise noise(seed);
    Biquad hp = Biquad::highpass(kRate, 2000, 0.7f);
    Biquad bp = Biquad::bandpass(kRate, 3200 * pitch, 3.0f);
    const int i0 = int(at * kRate);
    for (int i = 0; i0 + i < int(s.size()) && i < kRate / 8; ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        const float click = hp(w) * std::exp(-t / 0.003f);
        const float ring = (std::sin(kTau * 1870 * pitch * t) * 0.5f + std::sin(kTau * 2950 * pitch * t + 1) * 0.35f +
                            std::sin(kTau * 4410 * pitch * t + 2) * 0.25f) *
                           std::exp(-t / 0.025f);
        const float body = bp(w) * std::exp(-t / 0.012f);
        s[i0 + i] += level * (click * 1.2f + ring * 0.5f + body * 1.5f);
    }
}

Wave guncockWave() {
    // The slide racked back and run home: a scrape between two clacks, the second the harder.
    const int n = kRate * 55 / 100;
    std::vector<float> s(n, 0.0f);
    clack(s, 0.01f, 1.0f, 0.8f, 1711);
    clack(s, 0.2f, 0.85f, 1.0f, 1712);
    clack(s, 0.215f, 1.3f, 0.4f, 1713);
    Noise noise(1714);
    Biquad bp = Biquad::bandpass(kRate, 1400, 1.2f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        // The slide's travel each way.
        const float slide = smoothstep(0.015f, 0.03f, t) * (1 - smoothstep(0.07f, 0.09f, t)) +
                            smoothstep(0.15f, 0.16f, t) * (1 - smoothstep(0.19f, 0.2f, t));
        s[i] += bp(noise.white()) * slide * 0.35f;
    }
    normalise(s, 0.8f);
    fadeEnds(s, 2, n / 3);
    return {kRate, s};
}

Wave axeWave() {
    // A heavy blade through air: a rush of noise that rises in pitch and strength as the swing
    // gathers speed, peaks as the edge passes, and falls away behind it.
    const int n = kRate * 45 / 100;
    std::vector<float> s(n, 0.0f);
    Noise noise(1721);
    const float peak = 0.2f;
    // Filter coefficients follow the swing, so they are rebuilt every few samples.
    float z[2][2] = {{0, 0}, {0, 0}};
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float u = (t - peak) / 0.07f;
        const float env = std::exp(-u * u * (u < 0 ? 0.5f : 1.2f));
        const float fc = 300 + 1300 * env;
        const float q = 1.6f;
        const float w0 = kTau * fc / kRate, c = std::cos(w0), al = std::sin(w0) / (2 * q), a0 = 1 + al;
        const float b0 = al / a0, b2 = -al / a0, a1 = -2 * c / a0, a2 = (1 - al) / a0;
        float x = noise.white();
        for (int k = 0; k < 2; ++k) {
            const float y = b0 * x + z[k][0];
            z[k][0] = -a1 * y + z[k][1];
            z[k][1] = b2 * x - a2 * y;
            x = y;
        }
        // The edge's whistle as it passes.
        const float whistle = std::sin(kTau * (700 + 500 * env) * t) * env * env * 0.06f;
        s[i] = x * env + whistle;
    }
    normalise(s, 0.75f);
    fadeEnds(s, 20, n / 4);
    return {kRate, s};
}

Wave shedAmbience() {
    // The fire under the pot crackling and roaring softly, the broth's slow blurps, a chain creaking
    // on the beam and a draught under the roof. Made a little long and folded into a loop.
    const float loopSec = 6.0f;
    const int n = int(kRate * loopSec);
    const int overlap = kRate / 2;
    std::vector<float> s(n + overlap, 0.0f);
    Noise noise(1731);
    Biquad roarLp = Biquad::lowpass(kRate, 300, 0.7f);
    Biquad windBp = Biquad::bandpass(kRate, 420, 0.7f);
    Biquad crackHp = Biquad::highpass(kRate, 2500, 0.7f);
    Rng r(1732);
    int nextPop = 0;
    float pop = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kRate;
        const float w = noise.white();
        if (int(i) >= nextPop) {
            pop = r.range(0.2f, 1.0f) * (r.unit() < 0.15f ? 2.2f : 1.0f);
            nextPop = int(i) + int(kRate * r.range(0.015f, 0.18f));
        }
        pop *= 0.93f;
        const float crackle = crackHp(w) * pop;
        const float roar = roarLp(w) * (0.8f + 0.2f * std::sin(kTau * t * 0.5f));
        const float wind = windBp(noise.white()) * (0.5f + 0.5f * std::sin(kTau * t / 6.0f + 1.0f));
        s[i] = crackle * 0.5f + roar * 1.6f + wind * 0.5f;
    }
    // Bubbles bursting in the broth: short falling blurps.
    for (float at = 0.2f; at < loopSec + 0.4f; at += r.range(0.25f, 0.7f)) {
        const float f0 = r.range(120, 260), lvl = r.range(0.15f, 0.35f);
        const int i0 = int(at * kRate);
        float ph = 0;
        for (int i = 0; i < kRate / 10 && i0 + i < int(s.size()); ++i) {
            const float t = float(i) / kRate;
            ph += kTau * f0 * (1 + 1.5f * t / 0.1f) / kRate;
            s[i0 + i] += std::sin(ph) * lvl * std::sin(kPi * t / 0.1f) * std::exp(-t / 0.05f);
        }
    }
    // The chain creaking twice as the carcass sways: a rough, bowed squeak.
    for (float at : {1.3f, 4.3f}) {
        const int i0 = int(at * kRate);
        float ph = 0;
        for (int i = 0; i < kRate * 4 / 10 && i0 + i < int(s.size()); ++i) {
            const float t = float(i) / kRate;
            const float f0 = 520 + 90 * std::sin(kPi * t / 0.4f);
            ph += kTau * f0 / kRate;
            const float stick = 0.6f + 0.4f * std::sin(kTau * 37 * t);
            const float x = (std::sin(ph) + 0.5f * std::sin(2 * ph + 0.4f) + 0.3f * std::sin(3 * ph)) * stick;
            s[i0 + i] += x * 0.05f * std::sin(kPi * t / 0.4f);
        }
    }
    std::vector<float> loop = makeLoop(s, n, overlap);
    normalise(loop, 0.7f);
    return {kRate, loop};
}
}  // namespace

bool v1Scene10(SceneArt* out, std::string* error) {
    const int W = kW * kScale, H = kH * kScale;
    const std::string header = shedHeader();
    std::vector<PovJob> jobs;
    addStripJobs(&jobs, header + shedSet(), W, H, kSetStrips, false);
    // Every frame's render, by its scene text: frames that come out the same share one.
    std::map<std::string, size_t> rendered;
    auto job = [&](const std::string& scene, const Rect& r) {
        const auto found = rendered.find(scene);
        if (found != rendered.end()) return found->second;
        jobs.push_back({scene, W, H, window(r), true, false});
        return rendered[scene] = jobs.size() - 1;
    };
    std::vector<size_t> hooks, keeper, pot;
    for (int f = 0; f < kHookFrames; ++f)
        hooks.push_back(job(header + shedCarcasses(std::cos(kTau * 0.5f * f / (kHookFrames - 1))), kHooks));
    for (int f = 0; f < kKeeperFrames; ++f) keeper.push_back(job(header + shedKeeper(keeperPose(f)), kKeeper));
    for (int f = 0; f < kPotFrames; ++f) pot.push_back(job(header + shedHearthFire(double(f) / kPotFrames), kPot));
    std::vector<QImage> pictures;
    if (!renderPov(jobs, &pictures, error)) return fail(error, *error);

    const QImage setLo = downsample(joinStrips(jobs, pictures, 0, kSetStrips), kScale);
    auto layerOf = [&](size_t j) { return pictures[j].copy(jobs[j].window); };
    auto plainFrames = [&](const std::vector<size_t>& js, const Rect& r, std::vector<QImage>* cells) {
        for (size_t f = 0; f < js.size(); ++f) {
            const QImage layer = layerOf(js[f]);
            QPoint at;
            if (reachesRim(layer, r, &at))
                return fail(error, "a part's frame " + std::to_string(f) + " reaches the rim of its cell at (" +
                                       std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")");
            cells->push_back(plainCell(setLo, r, layer));
        }
        return true;
    };
    std::vector<QImage> hookCells, potCells, keeperCells;
    if (!plainFrames(hooks, kHooks, &hookCells) || !plainFrames(pot, kPot, &potCells)) return false;

    SceneArt art;
    art.title = "10";
    art.backgroundName = "Vorka10.BMP";
    // What the shed shows before anything moves: the carcasses at the end of their swing, the
    // fire's first frame. The keeper is only ever drawn over his own bare patch of the shed.
    art.background = setLo;
    {
        QPainter p(&art.background);
        p.drawImage(kHooks.x, kHooks.y, hookCells[0]);
        p.drawImage(kPot.x, kPot.y, potCells[0]);
    }
    const QImage backdrop = art.background.copy(kKeeper.x, kKeeper.y, kKeeper.w, kKeeper.h);
    for (int f = 0; f < kKeeperFrames; ++f) {
        const QImage layer = layerOf(keeper[f]);
        QPoint at;
        if (reachesRim(layer, kKeeper, &at))
            return fail(error, "the keeper of frame " + std::to_string(f) + " reaches the rim of his cell at (" +
                                   std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")");
        keeperCells.push_back(keyedCell(backdrop, layer));
        if (underThePot(keeperCells.back(), &at))
            return fail(error, "the keeper of frame " + std::to_string(f) + " shows under the cauldron's cell at (" +
                                   std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")");
    }
    Actor keeperActor{"B KEEPER", kKeeper, std::move(keeperCells)};
    keeperActor.keyed = true;
    art.actors = {Actor{"A HOOKS", kHooks, std::move(hookCells)}, Actor{"PATCH UNDER KEEPER", kKeeper, {backdrop}},
                  std::move(keeperActor), Actor{"C CAULDRON", kPot, std::move(potCells)}};
    art.files = {{"sc10_1.bmp", 3, 0, 6, 5, 0, {}}, {"sc10_2.bmp", 3, 30, 6, 5, 0, {}},
                 {"sc10_3.bmp", 0, 0, 4, 4, 0, {}}, {"sc10_20.bmp", 1, 0, 1, 1, 0, {}}};
    for (int page = 0; page < 12; ++page)
        art.files.push_back({"sc10_" + std::to_string(page + 4) + ".bmp", 2, page * 4, 2, 2, 0, {}});
    auto moment = [](int a, int b, int c) {
        return std::vector<std::pair<int, int>>{{0, a}, {1, 0}, {2, b}, {3, c}};
    };
    art.moments = {moment(1, 1, 1),   moment(4, 14, 6),  moment(6, kChop, 9), moment(9, 21, 13),
                   moment(11, kCut, 16), moment(14, kRack, 20), moment(15, 29, 24), moment(12, kShot, 28),
                   moment(9, 41, 32), moment(5, 44, 35)};
    art.sounds = {{"shotgun2", shotgunWave()}, {"guncock", guncockWave()}, {"axemiss", axeWave()},
                  {"sc10back", shedAmbience()}};
    *out = std::move(art);
    return true;
}

}  // namespace assetgen
