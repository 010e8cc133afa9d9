// Scene 1, the lava field. A storm hangs over a plain of cracked, glowing rock. Lost souls drift
// above it, a gate of violet light turns between two standing stones, torches mark a road into the
// distance and now and then the vent beside the gate throws up a fountain of lava. Lightning
// tears across the sky. Every so often a soldier in heavy armour steps out of thin air at the
// left edge, runs in, sometimes stops to fire two plasma shots at the souls, then runs off down
// the road, shrinking, and is gone.
//
// The background file is written smaller than the design size the actors use, so everything is
// painted at the design size and only the finished background is scaled down.
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Common.h"
#include "art/V1Scenes.h"
#include "art/V1Sounds.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"
#include "toolkit/Synth.h"

namespace assetgen {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kPi = 3.14159265f;
constexpr int kW = 800, kH = 600;
constexpr Rect kPortal{615, 367, 31, 47}, kRFlame{748, 354, 52, 133}, kLFlame{7, 386, 23, 29},
    kRTorch{441, 336, 5, 25}, kLTorch{273, 349, 7, 18}, kLSouls{497, 327, 41, 82}, kRSouls{702, 310, 54, 86},
    kLava{566, 298, 64, 184}, kSky1{0, 0, 529, 241}, kSky2{503, 222, 200, 56};
constexpr int kCellW = 115, kCellH = 120;
// Where the soldier stands to fire; the contact sheet shows him there.
constexpr Rect kRunnerShown{222, 425, kCellW, kCellH};
constexpr float kHorizon = 336;  // where the plain fades into the haze under the mountains
const QPointF kVent(598, 468);
const QPointF kGate(631, 393);  // centre of the gate's opening
const QPointF kRFire(776, 484), kLFire(18.5, 412);
const QPointF kRTorchTop(443.5, 360), kLTorchTop(276.5, 366);
const QPointF kRTorchFoot(443.5, 404), kLTorchFoot(276.5, 432);

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

QRgb toRgb(float r, float g, float b) {
    auto c = [](float v) { return std::clamp(int(std::lround(v)), 1, 255); };  // never exact black
    return qRgb(c(r), c(g), c(b));
}

Lighting fieldLights() {
    Lighting l;
    l.ambient = QColor(12, 9, 14);
    l.lights.push_back({kVent + QPointF(0, -12), QColor(255, 110, 35), 240, 1.3f});
    l.lights.push_back({kRFire + QPointF(0, -50), QColor(255, 140, 60), 190, 1.3f});
    l.lights.push_back({QPointF(560, 342), QColor(255, 100, 30), 220, 0.8f});  // the lava lake
    l.lights.push_back({kLTorchTop, QColor(255, 150, 70), 70, 0.9f});
    l.lights.push_back({kRTorchTop, QColor(255, 150, 70), 55, 0.8f});
    l.lights.push_back({kLFire + QPointF(0, -8), QColor(255, 140, 60), 70, 0.9f});
    l.lights.push_back({kGate, QColor(170, 100, 255), 45, 0.7f});
    return l;
}

// ---- flames -----------------------------------------------------------------------------------
// A layered flame without the wide glow of the shared helper: actors that live in small
// rectangles cannot carry a glow that would end at their edges. `leanAmp` limits the sway so thin
// torch flames stay inside their cells.
void flameBody(QPainter& p, QPointF base, qreal width, qreal height, float phase, uint32_t seed, float leanAmp,
               float bright = 1.0f) {
    auto wob = [&](int k, float amp) {
        return amp * (std::sin(kTau * (phase * (k % 3 + 1) + hashUnit(k, 1, seed))) * 0.6f +
                      std::sin(kTau * (phase * (k % 2 + 2) + hashUnit(k, 2, seed))) * 0.4f);
    };
    struct Layer {
        float w, h;
        QColor c;
    };
    const Layer layers[] = {{1.0f, 1.0f, QColor(160, 34, 8)},
                            {0.8f, 0.85f, QColor(228, 84, 16)},
                            {0.6f, 0.66f, QColor(252, 160, 40)},
                            {0.4f, 0.44f, QColor(255, 226, 120)},
                            {0.2f, 0.22f, QColor(255, 250, 215)}};
    p.save();
    p.setPen(Qt::NoPen);
    int li = 0;
    for (const Layer& l : layers) {
        const qreal hh = height * l.h * (1.0 + wob(li, 0.13f)) * bright;
        p.setBrush(scaled(l.c, 0.8f + 0.2f * bright));
        p.drawPath(flamePath(base + QPointF(0, -height * 0.02 * li), width * l.w, hh, wob(li + 3, leanAmp),
                             wob(li + 6, 0.5f)));
        ++li;
    }
    p.restore();
}

// ---- sky and mountains ------------------------------------------------------------------------
// Crest of the far mountains (design y) at design x.
float ridgeY(float x) {
    struct Peak {
        float cx, top, slope;
    };
    static const Peak peaks[] = {{40, 268, 0.5f},  {150, 250, 0.55f}, {300, 262, 0.45f}, {490, 228, 0.4f},
                                 {560, 262, 0.5f}, {650, 258, 0.42f}, {720, 250, 0.5f}};
    float y = 300;
    for (const Peak& k : peaks) y = std::min(y, k.top + k.slope * std::fabs(x - k.cx));
    return y + 7.0f * (fbm(x * 0.06f, 3.0f, 3, 141) - 0.5f) + 3.0f * (valueNoise(x * 0.3f, 1.0f, 142) - 0.5f);
}

float cloudDensity(float x, float y) {
    const float w = fbm(x * 0.004f, y * 0.009f, 3, 211) - 0.5f;
    return fbm(x * 0.0048f + w * 1.6f, y * 0.012f + w * 0.8f, 6, 223);
}

// The stormy sky's own colour (0..255 floats) and its cloud density.
void skyAt(float x, float y, float out[3], float* density) {
    const float t = clamp01(y / 300.0f);
    const float t2 = t * t;
    const float base[3] = {8 + 58 * t2 * t, 8 + 14 * t2, 22 + 10 * t2};
    const float d = cloudDensity(x, y);
    const float cloud = smoothstep(0.36f, 0.66f, d);
    const float under = std::pow(t, 1.8f);
    const float shade = 0.55f + 1.1f * (d - 0.4f);
    const float cc[3] = {(30 + 90 * under) * shade, (26 + 30 * under) * shade, (44 + 8 * under) * shade};
    for (int k = 0; k < 3; ++k) out[k] = base[k] + (cc[k] - base[k]) * cloud;
    if (density) *density = d;
}

// ---- the plain -------------------------------------------------------------------------------
// The road's centre line, from the left edge into the distance between the torches.
const std::vector<QPointF>& roadLine() {
    static const std::vector<QPointF> pts = {{-60, 500}, {60, 506}, {170, 514}, {260, 514}, {330, 490},
                                             {380, 462}, {404, 440}, {400, 412}, {388, 384}, {380, 352},
                                             {378, kHorizon}};
    return pts;
}

float distToPolyline(QPointF q, const std::vector<QPointF>& pts, float* alongY = nullptr) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const QPointF a = pts[i], b = pts[i + 1], ab = b - a;
        const float len2 = float(ab.x() * ab.x() + ab.y() * ab.y());
        const float u = std::clamp(float(((q - a).x() * ab.x() + (q - a).y() * ab.y()) / len2), 0.0f, 1.0f);
        const QPointF c = a + ab * u;
        const float d = std::hypot(float(q.x() - c.x()), float(q.y() - c.y()));
        if (d < best) {
            best = d;
            if (alongY) *alongY = float(c.y());
        }
    }
    return best;
}

void groundAt(float x, float y, const Lighting& L, float out[3]) {
    const float dy = std::max(1.0f, y - kHorizon);
    // Ground coordinates: the plain seen from a little above, so shapes flatten with distance.
    const float gx = (x - 400) / dy * 30.0f, gz = 9000.0f / dy;
    const float near = smoothstep(3.0f, 40.0f, dy);  // detail melts into the haze far away
    // Basalt, broken into plates by glowing cracks; the field runs hotter toward the vent.
    const float tone = 0.5f + 1.0f * fbm(gx * 0.22f, gz * 0.22f, 5, 301);
    const float crack = ridged(gx * 0.05f, gz * 0.05f, 4, 307);
    const float fine = ridged(gx * 0.16f + 7, gz * 0.16f, 3, 309);
    const float ventHeat = std::exp(-std::hypot((x - float(kVent.x())) / 160.0f, (y - float(kVent.y())) / 70.0f));
    const float heat = (0.55f + 0.55f * fbm(gx * 0.03f, gz * 0.03f, 3, 311)) * (0.75f + 0.6f * ventHeat);
    float glowLine = smoothstep(0.80f, 0.92f, crack) * heat * near;
    glowLine = std::max(glowLine, smoothstep(0.9f, 0.97f, fine) * heat * near * 0.55f);
    const float core = smoothstep(0.925f, 0.975f, crack) * heat * near;
    // Pools of lava between the plates.
    const float poolN = fbm(gx * 0.018f + 3, gz * 0.018f, 4, 315);
    const float pool = smoothstep(0.69f, 0.715f, poolN + 0.08f * ventHeat) * near;
    float lm[3];
    L.at(QPointF(x, y), QPointF(0, 0), lm);
    // The glowing cracks all around light the plain a little everywhere.
    lm[0] += 0.32f * heat, lm[1] += 0.16f * heat, lm[2] += 0.08f * heat;
    const float grit = 0.88f + 0.24f * hashUnit(int(x * 2), int(y * 2), 313);
    const float rock[3] = {50, 40, 42};
    // The road: packed ash between two lines of kerb stones, lighter than the rock around it.
    float along = y;
    const float dRoad = distToPolyline(QPointF(x, y), roadLine(), &along);
    const float half = 0.34f * std::max(2.0f, along - kHorizon) + 2;
    const float wobble = 3.0f * (valueNoise(gx * 0.3f, gz * 0.3f, 317) - 0.5f) * near;
    const float road = 1.0f - smoothstep(half * 0.86f, half * 1.0f, dRoad + wobble);
    const float kerb = smoothstep(half * 0.74f, half * 0.84f, dRoad + wobble) * road;
    const float ash[3] = {120, 104, 94};
    const float slab = 0.8f + 0.35f * fbm(gx * 0.5f, gz * 0.5f, 3, 319);
    for (int k = 0; k < 3; ++k) {
        const float rockC = rock[k] * tone * grit;
        const float roadC = ash[k] * slab * grit * (1.0f - 0.45f * kerb);
        out[k] = (rockC + (roadC - rockC) * road) * lm[k];
    }
    // Cracks and pools glow of themselves (not on the road).
    const float c = 1 - road;
    const float lavaTex = 0.75f + 0.5f * fbm(gx * 0.3f, gz * 0.3f, 3, 321);
    out[0] += (235 * glowLine + 20 * core) * c;
    out[1] += (72 * glowLine + 150 * core) * c;
    out[2] += (14 * glowLine + 60 * core) * c;
    const float lava[3] = {255 * lavaTex, 120 * lavaTex * lavaTex, 30 * lavaTex};
    const float poolEdge = smoothstep(0.69f, 0.74f, poolN + 0.08f * ventHeat);
    for (int k = 0; k < 3; ++k) {
        const float hot = lava[k] * (0.65f + 0.35f * poolEdge);
        out[k] = out[k] + (hot - out[k]) * pool * c;
    }
    // Haze toward the horizon, red from the lava below.
    const float haze = std::exp(-dy / 22.0f);
    const float hz[3] = {96, 36, 24};
    for (int k = 0; k < 3; ++k) out[k] = out[k] + (hz[k] - out[k]) * haze;
    // The lava lake along the horizon, its crust breaking up.
    const float lakeEdge = smoothstep(440, 480, x) * (1 - smoothstep(680, 715, x));
    const float lakeDepth = 9.0f + 5.0f * (fbm(x * 0.02f, 5.0f, 3, 323) - 0.5f) * 2;
    const float lake = smoothstep(lakeDepth, lakeDepth - 1.5f, dy) * lakeEdge * smoothstep(0.5f, 2.0f, dy);
    if (lake > 0) {
        const float crust = smoothstep(0.55f, 0.62f, fbm(x * 0.08f, dy * 0.6f, 4, 327));
        const float hot[3] = {255, 170 - 60 * crust, 70 - 50 * crust};
        const float dark[3] = {90, 30, 20};
        for (int k = 0; k < 3; ++k) {
            const float lc = hot[k] + (dark[k] - hot[k]) * crust * 0.8f;
            out[k] = out[k] + (lc - out[k]) * lake;
        }
    }
}

// The mountains between the sky and the plain: dark ranges fading into red haze at their feet.
void mountainAt(float x, float y, float out[3]) {
    const float crest = ridgeY(x);
    const float depth = clamp01((y - crest) / std::max(4.0f, kHorizon - crest));
    const float tex = fbm(x * 0.05f, y * 0.05f, 4, 331);
    const float gully = ridged(x * 0.03f + y * 0.004f, y * 0.02f, 3, 337);
    float c[3] = {24 + 14 * tex, 18 + 10 * tex, 26 + 10 * tex};
    for (int k = 0; k < 3; ++k) c[k] *= 1.0f - 0.35f * smoothstep(0.8f, 0.95f, gully);
    // Rim of red light along the crests from the lava below the clouds.
    const float rim = std::exp(-(y - crest) / 2.5f) * 0.6f;
    c[0] += 60 * rim, c[1] += 18 * rim, c[2] += 10 * rim;
    const float haze = std::pow(depth, 2.2f);
    const float hz[3] = {92, 34, 24};
    for (int k = 0; k < 3; ++k) out[k] = c[k] + (hz[k] - c[k]) * haze;
}

// The crag at the right edge, behind the great fire.
QPainterPath cragPath() {
    QPainterPath c;
    c.moveTo(800, 40);
    c.lineTo(778, 58);
    c.lineTo(770, 96);
    c.lineTo(752, 120);
    c.lineTo(748, 170);
    c.lineTo(732, 196);
    c.lineTo(728, 240);
    c.lineTo(716, 268);
    c.lineTo(712, 300);
    c.lineTo(700, 330);
    c.lineTo(704, 352);
    c.lineTo(800, 352);
    c.closeSubpath();
    return c;
}

// The vent's cone of spatter, its crater at the top.
QPainterPath conePath() {
    QPainterPath cone;
    cone.moveTo(546, 496);
    cone.cubicTo(562, 488, 574, 476, 583, 466);
    cone.lineTo(588, 463.5);
    cone.lineTo(608, 463.5);
    cone.lineTo(613, 466);
    cone.cubicTo(622, 476, 634, 488, 652, 496);
    cone.cubicTo(620, 503, 580, 503, 546, 496);
    cone.closeSubpath();
    return cone;
}

std::vector<QPainterPath> boulderPaths() {
    auto make = [](std::vector<QPointF> pts) {
        // Broken outlines: a little jag between each pair of points.
        QPainterPath b;
        b.moveTo(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i) {
            const QPointF m = (pts[i - 1] + pts[i]) / 2, d = pts[i] - pts[i - 1];
            b.lineTo(m + QPointF(-d.y(), d.x()) * (0.12 * (hashUnit(int(i), 3, 377) - 0.3)));
            b.lineTo(pts[i]);
        }
        b.closeSubpath();
        return b;
    };
    return {make({{-5, 602}, {-5, 560}, {12, 548}, {34, 544}, {58, 550}, {80, 560}, {100, 578}, {124, 602}}),
            make({{468, 602}, {480, 580}, {500, 566}, {532, 558}, {566, 560}, {592, 570}, {612, 586}, {622, 602}}),
            make({{638, 602}, {648, 576}, {668, 556}, {700, 546}, {730, 548}, {752, 562}, {766, 602}})};
}

// ---- the plate --------------------------------------------------------------------------------
void drawStandingStones(QPainter& p, const Lighting& L) {
    // Two rough menhirs and a lintel framing the gate; the lava's light from the left.
    QPainterPath left, right, lintel;
    left.moveTo(615.5, 414);
    left.lineTo(615.8, 378);
    left.lineTo(618.5, 372);
    left.lineTo(622.5, 373);
    left.lineTo(623.5, 414);
    left.closeSubpath();
    right.moveTo(638.5, 414);
    right.lineTo(639.5, 373);
    right.lineTo(643.5, 372);
    right.lineTo(645.5, 379);
    right.lineTo(645.5, 414);
    right.closeSubpath();
    lintel.moveTo(615.5, 374);
    lintel.lineTo(616.5, 368);
    lintel.lineTo(645.5, 367.5);
    lintel.lineTo(645.5, 374.5);
    lintel.closeSubpath();
    shadeShape(p, left, QColor(130, 114, 116), L, 1.0f, 1.0f);
    shadeShape(p, right, QColor(130, 114, 116), L, 1.0f, 1.0f);
    shadeShape(p, lintel, QColor(136, 120, 120), L, 1.0f, 1.0f);
    // Runes cut into the stones, faintly lit by the gate.
    p.setPen(QPen(QColor(180, 120, 255, 150), 0.6));
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(619, 380 + i * 8), QPointF(620.5, 383 + i * 8));
        p.drawLine(QPointF(642, 381 + i * 8), QPointF(641, 384 + i * 8));
    }
}

QPainterPath gateOpening() {
    QPainterPath o;
    o.addEllipse(kGate, 8.2, 17.5);
    return o;
}

void drawTorchPole(QPainter& p, QPointF top, QPointF foot, float size, const Lighting& L) {
    // An iron pole with a basket at the top, stuck in the ground.
    shadeShape(p, capsule(foot, top + QPointF(0, 3 * size), 1.1 * size, 0.8 * size), QColor(70, 62, 62), L, 1.0f, 0.8f);
    QPainterPath basket;
    basket.moveTo(top + QPointF(-3.2 * size, -1.5 * size));
    basket.lineTo(top + QPointF(3.2 * size, -1.5 * size));
    basket.lineTo(top + QPointF(1.5 * size, 3.5 * size));
    basket.lineTo(top + QPointF(-1.5 * size, 3.5 * size));
    basket.closeSubpath();
    shadeShape(p, basket, QColor(90, 70, 60), L, 1.0f, 0.8f);
    // Embers glowing in the basket.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 50));
    p.drawEllipse(top + QPointF(0, -1.2 * size), 2.4 * size, 0.9 * size);
    softShadow(p, foot + QPointF(0, 1), 6 * size, 1.6 * size, 0.6);
}

QImage paintPlate() {
    const Lighting L = fieldLights();
    QImage hi = makeCanvas(kW * kSuper, kH * kSuper);
    // Sky, mountains and plain, per pixel.
    for (int py = 0; py < hi.height(); ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(hi.scanLine(py));
        const float y = (py + 0.5f) / kSuper;
        for (int px = 0; px < hi.width(); ++px) {
            const float x = (px + 0.5f) / kSuper;
            float c[3];
            const float crest = ridgeY(x);
            if (y < crest) {
                skyAt(x, y, c, nullptr);
            } else if (y < kHorizon) {
                mountainAt(x, y, c);
            } else {
                groundAt(x, y, L, c);
            }
            row[px] = toRgb(c[0], c[1], c[2]);
        }
    }
    // The crag on the right, the vent's cone and the boulders in front: per-pixel rock, each cut
    // to its outline.
    {
        QImage rock = makeCanvas(kW * kSuper, kH * kSuper);
        Lighting rl = L;
        rl.lights.push_back({QPointF(690, 420), QColor(255, 110, 40), 200, 0.9f});
        paintRock(rock, kSuper, QRectF(690, 30, 110, 330), QColor(80, 62, 62), 351, rl, 0.06f);
        Lighting vl = L;
        vl.lights.push_back({kVent + QPointF(0, -6), QColor(255, 120, 40), 50, 1.2f});
        paintRock(rock, kSuper, QRectF(544, 460, 110, 45), QColor(84, 58, 50), 353, vl, 0.12f);
        paintRock(rock, kSuper, QRectF(-6, 540, 132, 62), QColor(70, 56, 56), 355, L, 0.07f);
        paintRock(rock, kSuper, QRectF(466, 554, 160, 48), QColor(70, 56, 56), 357, L, 0.07f);
        paintRock(rock, kSuper, QRectF(636, 542, 132, 60), QColor(70, 56, 56), 359, L, 0.07f);
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        const QTransform up = QTransform::fromScale(kSuper, kSuper);
        QPainterPath all = cragPath();
        all.addPath(conePath());
        for (const QPainterPath& b : boulderPaths()) all.addPath(b);
        p.setClipPath(up.map(all));
        p.drawImage(0, 0, rock);
    }
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    // A distant volcano's crater glows on the far range; the lava lake lies at the horizon.
    glow(p, QPointF(650, 262), 26, QColor(255, 90, 30), 0.45);
    glow(p, QPointF(575, 342), 110, QColor(255, 100, 30), 0.22);
    // The vent: lava trickling down the cone from the crater's lip.
    Rng r(361);
    p.save();
    p.setClipPath(conePath());
    for (int i = 0; i < 6; ++i) {
        const float x0 = 586 + i * 4.8f;
        QPainterPath streak(QPointF(x0, 465));
        const float drift = (i - 2.5f) * 4.5f;
        streak.cubicTo(QPointF(x0 + drift * 0.3f, 472), QPointF(x0 + drift * 0.8f + r.range(-2, 2), 478),
                       QPointF(x0 + drift, 484 + r.range(0, 8)));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 120, 30, 200), 1.2 - i % 2 * 0.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(streak);
    }
    p.restore();
    glow(p, kVent + QPointF(0, 8), 60, QColor(255, 90, 30), 0.25);
    // The gate and its light on the ground.
    glow(p, kGate + QPointF(0, 18), 30, QColor(150, 80, 255), 0.35);
    drawStandingStones(p, L);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 14, 50));
    p.drawPath(gateOpening());
    glow(p, kGate, 24, QColor(170, 90, 255), 0.35);
    // Torches along the road; their light falls around them.
    glow(p, kLTorchTop + QPointF(0, -6), 46, QColor(255, 140, 50), 0.35);
    glow(p, kRTorchTop + QPointF(0, -8), 36, QColor(255, 140, 50), 0.3);
    glow(p, kLTorchFoot, 26, QColor(255, 120, 40), 0.18);
    glow(p, kRTorchFoot, 20, QColor(255, 120, 40), 0.15);
    drawTorchPole(p, kLTorchTop, kLTorchFoot, 1.0f, L);
    drawTorchPole(p, kRTorchTop, kRTorchFoot, 0.75f, L);
    // The great fire bowl at the right edge on its pillar.
    glow(p, kRFire + QPointF(0, -40), 150, QColor(255, 120, 40), 0.35);
    QPainterPath pillar;
    pillar.moveTo(758, 600);
    pillar.lineTo(764, 500);
    pillar.lineTo(800, 500);
    pillar.lineTo(800, 600);
    pillar.closeSubpath();
    shadeShape(p, pillar, QColor(86, 72, 70), L, 1.0f, 2.0f);
    QPainterPath bowl;
    bowl.moveTo(742, 482);
    bowl.lineTo(810, 482);
    bowl.lineTo(806, 494);
    bowl.quadTo(790, 508, 770, 506);
    bowl.quadTo(752, 502, 746, 492);
    bowl.closeSubpath();
    shadeShape(p, bowl, QColor(110, 84, 70), L, 1.0f, 2.0f);
    p.setPen(QPen(QColor(40, 24, 20), 1.2));
    p.drawLine(QPointF(746, 490), QPointF(800, 490));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 60));
    p.drawEllipse(QPointF(776, 483), 30, 2.6);
    // The small fire on a rock at the left edge.
    QPainterPath ledge;
    ledge.moveTo(-2, 430);
    ledge.lineTo(2, 414);
    ledge.lineTo(12, 411);
    ledge.lineTo(28, 412);
    ledge.lineTo(36, 420);
    ledge.lineTo(40, 440);
    ledge.lineTo(-2, 446);
    ledge.closeSubpath();
    shadeShape(p, ledge, QColor(78, 62, 60), L, 1.0f, 1.5f);
    glow(p, kLFire + QPointF(0, -8), 40, QColor(255, 130, 50), 0.3);
    p.setBrush(QColor(255, 160, 60));
    p.drawEllipse(kLFire + QPointF(0, 0.5), 8, 1.6);
    // Firelight on the tops of the boulders in front, fading down their faces.
    for (const QPainterPath& b : boulderPaths()) {
        const QRectF bb = b.boundingRect();
        QLinearGradient lg(bb.topLeft(), bb.topLeft() + QPointF(0, bb.height() * 0.6));
        lg.setColorAt(0, QColor(255, 120, 50, 70));
        lg.setColorAt(1, QColor(255, 120, 50, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(lg);
        p.drawPath(b);
    }
    p.end();
    return hi;
}

// ---- the actors of the plate ------------------------------------------------------------------
void drawPortal(QPainter& p, int f) {
    const float t = f / 10.0f;
    p.save();
    p.setClipPath(gateOpening(), Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 12, 60));
    p.drawPath(gateOpening());
    // Three arms of light wound into a spiral; a third of a turn per loop, so the loop joins.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int arm = 0; arm < 3; ++arm) {
        for (int k = 0; k < 28; ++k) {
            const float s = k / 27.0f;
            const float ang = kTau * (arm / 3.0f + t / 3.0f) + s * 5.0f;
            const float rad = 1.0f + 15.5f * s;
            const QPointF pt = kGate + QPointF(std::cos(ang) * rad * 0.5f, std::sin(ang) * rad);
            const float a = (1 - s) * 0.85f;
            p.setBrush(withAlpha(mix(QColor(255, 230, 255), QColor(150, 60, 255), s), a));
            p.drawEllipse(pt, 1.6 - s * 0.8, 1.6 - s * 0.8);
        }
    }
    const float pulse = 0.5f + 0.5f * std::sin(kTau * t);
    glow(p, kGate, 9 + 3 * pulse, QColor(200, 150, 255), 0.55 + 0.25 * pulse);
    // Motes spiralling inward.
    for (int i = 0; i < 6; ++i) {
        const float u = std::fmod(t + i / 6.0f, 1.0f);
        const float ang = kTau * (i * 0.37f) + u * 4.0f;
        const float rad = 16.0f * (1 - u);
        p.setBrush(withAlpha(QColor(230, 200, 255), 0.8f * std::sin(kPi * u)));
        p.drawEllipse(kGate + QPointF(std::cos(ang) * rad * 0.5f, std::sin(ang) * rad), 0.7, 0.7);
    }
    p.restore();
}

void drawRightFlame(QPainter& p, int f) {
    const float t = f / 10.0f;
    p.save();
    // The souls beside it own the top-left corner of this rectangle.
    QPainterPath clip;
    clip.addRect(QRectF(756, 354, 44, 42));
    clip.addRect(QRectF(748, 396, 52, 91));
    p.setClipPath(clip, Qt::IntersectClip);
    flameBody(p, kRFire + QPointF(-12, 0), 22, 78, t, 501, 0.12f);
    flameBody(p, kRFire + QPointF(12, 0), 22, 84, std::fmod(t + 0.4f, 1.0f), 503, 0.12f);
    flameBody(p, kRFire + QPointF(0, 1), 34, 104, std::fmod(t + 0.15f, 1.0f), 507, 0.1f);
    // Embers rising out of the fire.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        const float u = std::fmod(t + i / 8.0f, 1.0f);
        const QPointF e = kRFire + QPointF(-16 + hashUnit(i, 3, 509) * 32 + 4 * std::sin(kTau * (u + i * 0.3f)),
                                           -40 - u * 85);
        p.setBrush(QColor(255, 200, 90, int(230 * (1 - u))));
        p.drawEllipse(e, 0.8, 0.8);
    }
    p.restore();
}

void drawLeftFlame(QPainter& p, int f) {
    const float t = f / 5.0f;
    flameBody(p, kLFire + QPointF(-3.5, 0), 8, 16, t, 521, 0.1f);
    flameBody(p, kLFire + QPointF(3.5, 0), 8, 18, std::fmod(t + 0.5f, 1.0f), 523, 0.1f);
    flameBody(p, kLFire, 12, 24, std::fmod(t + 0.2f, 1.0f), 527, 0.08f);
}

void drawRightTorch(QPainter& p, int f) { flameBody(p, kRTorchTop, 4.4, 21, f / 5.0f, 531, 0.03f); }
void drawLeftTorch(QPainter& p, int f) { flameBody(p, kLTorchTop, 6.2, 15.5, f / 5.0f, 537, 0.05f); }

// ---- lost souls -------------------------------------------------------------------------------
struct Soul {
    QPointF home;
    float size;
    float phase;
    float driftX, driftY;
    float bright;
};

void drawSoul(QPainter& p, const Soul& s, float t) {
    const float a = kTau * (t + s.phase);
    const QPointF head = s.home + QPointF(s.driftX * std::sin(a), s.driftY * std::sin(2 * a + 0.7f));
    const float sz = s.size;
    // The body streams down from the head into a tail that ripples as it drifts.
    const int n = 14;
    std::vector<QPointF> left, right;
    for (int k = 0; k <= n; ++k) {
        const float u = k / float(n);
        const float sway = 4.5f * sz * u * std::sin(a - u * 4.0f);
        const QPointF c = head + QPointF(sway - 2.0f * sz * u * s.driftX * std::cos(a) * 0.3f, 3 + u * 30 * sz);
        const float w = (u < 0.15f ? 3.2f + u * 6 : 4.1f * std::pow(1.0f - (u - 0.15f) / 0.85f, 0.8f)) * sz;
        left.push_back(c + QPointF(-w, 0));
        right.push_back(c + QPointF(w, 0));
    }
    QPainterPath body;
    body.moveTo(left.front());
    for (const QPointF& q : left) body.lineTo(q);
    for (auto it = right.rbegin(); it != right.rend(); ++it) body.lineTo(*it);
    body.closeSubpath();
    const QColor pale(170, 255, 225);
    p.save();
    p.setPen(Qt::NoPen);
    glow(p, head + QPointF(0, 8 * sz), 9 * sz, QColor(90, 230, 190), 0.35 * s.bright);
    QLinearGradient g(head, head + QPointF(0, 32 * sz));
    g.setColorAt(0, withAlpha(pale, 0.75f * s.bright));
    g.setColorAt(0.5, withAlpha(QColor(110, 220, 190), 0.45f * s.bright));
    g.setColorAt(1, withAlpha(QColor(60, 160, 150), 0.0f));
    p.setBrush(g);
    p.drawPath(body);
    // Arms reaching out and trailing.
    for (int side = -1; side <= 1; side += 2) {
        const QPointF sh = head + QPointF(side * 2.5f * sz, 6 * sz);
        const float lift = std::sin(a + side * 0.8f);
        const QPointF hand = sh + QPointF(side * (6 + 1.5f * lift) * sz, (7 - 4 * lift) * sz);
        QPainterPath arm;
        arm.moveTo(sh);
        arm.quadTo(sh + QPointF(side * 4 * sz, 0), hand);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(pale, 0.55f * s.bright), 1.1 * sz, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arm);
    }
    // The head: a long pale skull with hollow, slanting eyes and a mouth open in a wail.
    p.setPen(Qt::NoPen);
    QPainterPath skull;
    skull.moveTo(head + QPointF(0, -2.4 * sz));
    skull.cubicTo(head + QPointF(3.4 * sz, -2.4 * sz), head + QPointF(3.2 * sz, 3.0 * sz), head + QPointF(1.2 * sz, 6.2 * sz));
    skull.lineTo(head + QPointF(-1.2 * sz, 6.2 * sz));
    skull.cubicTo(head + QPointF(-3.2 * sz, 3.0 * sz), head + QPointF(-3.4 * sz, -2.4 * sz), head + QPointF(0, -2.4 * sz));
    p.setBrush(withAlpha(QColor(205, 255, 235), 0.8f * s.bright));
    p.drawPath(skull);
    p.setBrush(withAlpha(QColor(8, 24, 26), 0.9f));
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath eye;
        const QPointF e = head + QPointF(side * 1.25 * sz, 0.9 * sz);
        eye.moveTo(e + QPointF(-side * 0.9 * sz, -0.5 * sz));
        eye.lineTo(e + QPointF(side * 1.0 * sz, 0.1 * sz));
        eye.lineTo(e + QPointF(-side * 0.2 * sz, 0.9 * sz));
        eye.closeSubpath();
        p.drawPath(eye);
    }
    const float wail = 0.85f + 0.3f * std::sin(a * 2);
    p.drawEllipse(head + QPointF(0, 4.0 * sz), 0.75 * sz, 1.5 * sz * wail);
    p.restore();
}

void drawLeftSouls(QPainter& p, int f) {
    const float t = f / 12.0f;
    drawSoul(p, Soul{QPointF(528, 337), 0.75f, 0.35f, 2.0f, 1.5f, 0.7f}, t);
    drawSoul(p, Soul{QPointF(514, 346), 1.15f, 0.0f, 3.5f, 2.5f, 1.0f}, t);
}

void drawRightSouls(QPainter& p, int f) {
    const float t = f / 12.0f;
    p.save();
    p.setClipRect(QRectF(702, 310, 46, 86), Qt::IntersectClip);  // the fire's tongues own the rest
    drawSoul(p, Soul{QPointF(727, 320), 0.7f, 0.6f, 2.0f, 1.5f, 0.65f}, t);
    drawSoul(p, Soul{QPointF(715, 333), 0.95f, 0.2f, 3.0f, 2.5f, 0.9f}, t);
    drawSoul(p, Soul{QPointF(733, 341), 1.15f, 0.8f, 2.5f, 2.0f, 1.0f}, t);
    p.restore();
}

// ---- the lava burst ---------------------------------------------------------------------------
struct Blob {
    float t0, vx, vy, r;
};

const std::vector<Blob>& lavaBlobs() {
    static const std::vector<Blob> blobs = [] {
        std::vector<Blob> b;
        Rng r(541);
        const float g = 2.6f;
        for (int i = 0; i < 120; ++i) {
            const float t0 = 0.5f + 8.0f * std::pow(r.unit(), 1.4f);
            // Early clots fly highest; every one is back down by frame 23.
            const float vmax = std::min(28.5f, (22.5f - t0) * g / 2);
            const float vy = vmax * (0.4f + 0.6f * std::sqrt(r.unit()));
            // Clots that fly high stay near the middle; low ones may splash wider.
            const float spread = 1.5f - 0.7f * vy / 28.5f;
            b.push_back({t0, r.range(-spread, spread), vy, r.range(1.4f, 4.0f)});
        }
        return b;
    }();
    return blobs;
}

float burstStrength(int f) {
    if (f <= 0) return 0.0f;
    const float x = float(f);
    return smoothstep(0, 3, x) * (1.0f - smoothstep(9, 26, x));
}

void drawLava(QPainter& p, int f) {
    const float g = 2.6f;
    const float burst = burstStrength(f);
    p.save();
    p.setPen(Qt::NoPen);
    // The crater's pool brightens while it erupts; at rest it seethes quietly.
    glow(p, kVent + QPointF(0, -4), 14 + 4 * burst, QColor(255, 140, 40), 0.35 + 0.5 * burst);
    p.setBrush(mix(QColor(230, 90, 20), QColor(255, 230, 140), burst));
    p.drawEllipse(kVent + QPointF(0, -1.5), 12.5, 2.8);
    p.setBrush(QColor(255, 200, 90));
    p.drawEllipse(kVent + QPointF(-4 + 2 * std::sin(f * 0.9f), -2), 2.5, 1.0);
    p.setBrush(QColor(120, 30, 12, 200));
    p.drawEllipse(kVent + QPointF(5, -1), 3.5, 0.9);
    // The fountain's core column in the first frames.
    static const float column[] = {0, 40, 90, 130, 155, 158, 130, 80, 36, 10};
    if (f > 0 && f < 10) {
        const float h = column[f];
        const float base = f <= 5 ? 0 : (f - 5) * 22.0f;  // it falls away from the vent after the peak
        const QPointF b = kVent + QPointF(0, -2 - base * 0.2f);
        const float wBase = 9.5f - f * 0.6f, wTop = wBase * 0.6f;
        const QPointF top = b + QPointF(std::sin(f * 1.3f) * 1.5f, -std::max(6.0f, h - base * 0.2f));
        QPainterPath col;
        col.moveTo(b + QPointF(-wBase, 0));
        col.cubicTo(b + QPointF(-wBase * 0.6f, -h * 0.3f), top + QPointF(-wTop, h * 0.3f), top + QPointF(-wTop, 0));
        col.cubicTo(top + QPointF(-wTop, -wTop * 1.4f), top + QPointF(wTop, -wTop * 1.4f), top + QPointF(wTop, 0));
        col.cubicTo(top + QPointF(wTop, h * 0.3f), b + QPointF(wBase * 0.6f, -h * 0.3f), b + QPointF(wBase, 0));
        col.closeSubpath();
        QLinearGradient cg(b, top);
        cg.setColorAt(0, QColor(255, 245, 190));
        cg.setColorAt(0.6, QColor(255, 180, 60));
        cg.setColorAt(1, QColor(245, 110, 25));
        p.setBrush(cg);
        p.drawPath(col);
        // Spray breaking off the head of the jet.
        Rng spray(600u + static_cast<uint32_t>(f));
        for (int i = 0; i < 12; ++i) {
            const QPointF d = top + QPointF(spray.range(-wTop * 2.2f, wTop * 2.2f), spray.range(-wTop * 2.0f, wTop * 2.5f));
            p.setBrush(QColor(255, 190 + spray.irange(0, 50), 80));
            p.drawEllipse(d, spray.range(0.8f, 2.0f), spray.range(0.8f, 2.0f));
        }
        glow(p, b + QPointF(0, -h * 0.5f), std::min(30.0f, h * 0.4f), QColor(255, 140, 40), 0.35);
    }
    // Clots of lava thrown up: hot white-yellow on the way up, cooling to red and dark crust.
    for (const Blob& bl : lavaBlobs()) {
        const float t = f - bl.t0;
        if (t < 0) continue;
        const float y = -bl.vy * t + 0.5f * g * t * t;
        const float vyNow = -bl.vy + g * t;
        const QPointF pos = kVent + QPointF(bl.vx * t, -4 + y);
        const float groundY = 466 + 0.45f * std::fabs(float(pos.x()) - 598);
        if (pos.y() > groundY && vyNow > 0) {
            // Landed: a splat on the cone that cools over a few frames.
            const float tLand = (bl.vy + std::sqrt(std::max(0.0f, bl.vy * bl.vy + 2 * g * float(groundY - kVent.y() + 4)))) / g;
            const float since = t - tLand;
            if (since > 5) continue;
            const float heat = 1 - since / 5;
            const QPointF at(kVent.x() + bl.vx * tLand, groundY);
            p.setBrush(mix(QColor(70, 24, 16), QColor(255, 130, 40), heat));
            p.drawEllipse(at, bl.r * 1.3, bl.r * 0.5);
            continue;
        }
        const float heat = clamp01(1.0f - t / 20.0f);
        const QColor c = heat > 0.6f ? mix(QColor(255, 150, 40), QColor(255, 245, 190), (heat - 0.6f) / 0.4f)
                                     : mix(QColor(110, 24, 10), QColor(255, 150, 40), heat / 0.6f);
        const QPointF vel(bl.vx, vyNow);
        const QPointF tail = pos - vel * 0.5;
        p.setBrush(c);
        p.drawPath(capsule(tail, pos, bl.r * 0.7, bl.r));
        if (heat > 0.4f) glow(p, pos, bl.r * 3, QColor(255, 140, 40), 0.25 * heat);
    }
    // Smoke after the burst, drifting up and thinning.
    if (f >= 8) {
        for (int i = 0; i < 5; ++i) {
            const float u = (f - 8) / 19.0f;
            const QPointF c = kVent + QPointF(-8 + i * 3.5f + 4 * u, -30 - i * 18 - u * 40);
            p.setBrush(QColor(40, 30, 30, int(90 * std::sin(kPi * u) * (1 - i * 0.12f))));
            p.drawEllipse(c, 7 + u * 6, 5 + u * 4);
        }
    }
    p.restore();
}

// ---- the soldier ------------------------------------------------------------------------------
// Drawn in his own cell (115 x 120, feet on y 116), facing right, lit by the lava ahead of him
// and by the cold storm light behind.
Lighting soldierLights(float muzzle, QPointF muzzleAt) {
    Lighting l;
    l.ambient = QColor(40, 37, 48);
    l.lights.push_back({QPointF(190, 50), QColor(255, 140, 60), 300, 2.7f});
    l.lights.push_back({QPointF(-110, -40), QColor(130, 140, 220), 300, 1.3f});
    if (muzzle > 0) l.lights.push_back({muzzleAt, QColor(150, 230, 255), 90, 2.0f * muzzle});
    return l;
}

struct SoldierPose {
    QPointF hip{50, 60};
    float lean = 0.18f;  // torso tilt toward his front, radians
    QPointF footNear{50, 110}, footFar{50, 110};  // ankles
    float toeNear = 0, toeFar = 0;                  // foot pitch, radians (positive: toes down)
    QPointF gripOffset{8, 16};                      // grip hand from the shoulder
    float gunAngle = -0.45f;                        // barrel direction, radians (negative: up)
    float headTurn = 0;                             // 0 looking ahead, 1 down the sights
    float charge = 0.3f;                            // glow of the gun's energy cell
    float flash = 0;                                // muzzle flash
    float smoke = 0;
};

const QColor kPlate(142, 148, 166), kTrim(206, 142, 58), kSuit(64, 58, 64), kBoot(80, 74, 78),
    kGunMetal(92, 94, 104);

SoldierPose runPose(int k) {
    // k in 0..4: one fifth of a stride apart; the far leg is half a stride behind the near one.
    const float ph = k / 5.0f;
    SoldierPose s;
    // Lowest in mid-stance, highest in the flight between steps (twice per stride).
    s.hip = QPointF(50, 59.5f - 2.2f * std::cos(2 * kTau * (ph - 0.05f)));
    s.lean = 0.28f;
    auto foot = [&](float q, float* toe) {
        float x, lift;
        if (q < 0.5f) {  // on the ground, sweeping back under the body
            const float u = q / 0.5f;
            x = 20 - 40 * u;
            lift = 4 * smoothstep(0.75f, 1.0f, u);
            *toe = -0.1f + 0.8f * smoothstep(0.6f, 1.0f, u);
        } else {  // heel kicks up behind, the knee drives forward, the leg reaches out
            const float u = (q - 0.5f) / 0.5f;
            x = -20 + 40 * smoothstep(0.0f, 1.0f, u);
            lift = 30 * std::sin(kPi * std::pow(u, 0.7f));
            *toe = 0.9f * (1 - u) - 0.15f * u;
        }
        return QPointF(52 + x, 110 - lift);
    };
    s.footNear = foot(ph, &s.toeNear);
    s.footFar = foot(std::fmod(ph + 0.5f, 1.0f), &s.toeFar);
    const float bob = std::cos(2 * kTau * (ph - 0.05f));
    s.gripOffset = QPointF(9, 17 + bob);
    s.gunAngle = -0.42f + 0.05f * bob;
    s.charge = 0.35f;
    return s;
}

// The standing and firing cells: the gun comes up from the hip to the shoulder (0-4), he aims and
// the cell charges (5-7), fires (8) and takes the recoil (9).
SoldierPose standPose(int i) {
    SoldierPose s;
    s.hip = QPointF(50, 62);
    s.lean = 0.06f;
    s.footNear = QPointF(36, 110);
    s.footFar = QPointF(66, 110);
    s.toeNear = 0, s.toeFar = 0;
    static const float angle[] = {0.65f, 0.4f, 0.16f, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f, -0.05f, -0.14f};
    static const float gx[] = {5, 6.5f, 8, 9.5f, 10, 10, 10, 10, 8.0f, 7.0f};
    static const float gy[] = {22, 18, 13, 8, 5, 4, 4, 4, 4, 3.5f};
    static const float turn[] = {0, 0, 0.1f, 0.3f, 0.6f, 1, 1, 1, 1, 0.8f};
    static const float charge[] = {0.3f, 0.3f, 0.3f, 0.35f, 0.4f, 0.55f, 0.8f, 1.0f, 0.4f, 0.15f};
    s.gunAngle = angle[i];
    s.gripOffset = QPointF(gx[i], gy[i]);
    s.headTurn = turn[i];
    s.charge = charge[i];
    s.flash = i == 8 ? 1.0f : 0.0f;
    s.smoke = i == 9 ? 1.0f : 0.0f;
    if (i >= 8) s.hip += QPointF(i == 8 ? -1.5f : -2.0f, 0), s.lean = i == 8 ? 0.0f : -0.03f;
    return s;
}

QPointF rot(QPointF v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

QPointF muzzleOf(const SoldierPose& s) {
    const QPointF grip = s.hip + rot(QPointF(0, -1), s.lean) * 30 + s.gripOffset;
    return grip + QPointF(std::cos(s.gunAngle), std::sin(s.gunAngle)) * 40;
}

// Gun outline in its own frame: x along the barrel from the grip hand, y down.
void drawGun(QPainter& p, QPointF grip, float angle, float charge, const Lighting& L) {
    QTransform t;
    t.translate(grip.x(), grip.y());
    t.rotateRadians(angle);
    auto shade = [&](const QPainterPath& local, QColor c, float rim = 1.0f) {
        shadeShape(p, t.map(local), c, L, rim, 1.0f);
    };
    QPainterPath stock;
    stock.moveTo(-2, -4);
    stock.lineTo(-16, -3);
    stock.lineTo(-18, 5);
    stock.lineTo(-13, 6);
    stock.lineTo(-2, 3);
    stock.closeSubpath();
    shade(stock, QColor(84, 66, 54));
    QPainterPath body;
    body.moveTo(-3, -5.5);
    body.lineTo(24, -5.5);
    body.lineTo(27, -2.5);
    body.lineTo(27, 3);
    body.lineTo(5, 4.5);
    body.lineTo(-3, 3);
    body.closeSubpath();
    shade(body, kGunMetal);
    QPainterPath grips;  // pistol grip under the hand and the power pack ahead of it
    grips.addRoundedRect(QRectF(-1, 1, 4.5, 8), 1, 1);
    grips.addRoundedRect(QRectF(8, 3, 7, 8), 1.5, 1.5);
    shade(grips, QColor(66, 62, 66));
    QPainterPath barrel;
    barrel.addRect(QRectF(25, -4, 13, 5));
    barrel.addRect(QRectF(37, -5, 4, 7));
    shade(barrel, QColor(110, 112, 124));
    // Cooling vents along the shroud.
    p.setPen(QPen(QColor(24, 22, 26), 0.8));
    for (int i = 0; i < 4; ++i) p.drawLine(t.map(QPointF(27 + i * 2.6, -3.4)), t.map(QPointF(27 + i * 2.6, 0.4)));
    // Energy cell along the receiver.
    const QColor cell = mix(QColor(50, 150, 180), QColor(220, 255, 255), charge);
    p.setPen(Qt::NoPen);
    p.setBrush(cell);
    p.drawPath(t.map(capsule(QPointF(3, -1.5), QPointF(20, -1.5), 2.0, 2.0)));
    if (charge > 0.5f) glow(p, t.map(QPointF(11, -1.5)), 7 * charge, QColor(100, 220, 255), 0.45 * charge);
    // Sight on top.
    QPainterPath sight;
    sight.addRect(QRectF(6, -8.5, 9, 3.2));
    shade(sight, QColor(70, 72, 80), 0.5f);
    p.setBrush(QColor(255, 90, 60));
    p.drawEllipse(t.map(QPointF(14.5, -7)), 0.7, 0.7);
}

void drawSoldier(QPainter& p, const SoldierPose& s) {
    const QPointF up = rot(QPointF(0, -1), s.lean);
    const QPointF fwd = rot(QPointF(1, 0), s.lean);
    const QPointF shoulder = s.hip + up * 30;
    const QPointF grip = shoulder + s.gripOffset;
    const QPointF gunDir(std::cos(s.gunAngle), std::sin(s.gunAngle));
    const QPointF muzzle = grip + gunDir * 40;
    const Lighting L = soldierLights(s.flash, muzzle + gunDir * 6);
    auto dark = [](QColor c) { return scaled(c, 0.6f); };

    auto leg = [&](QPointF hipJ, QPointF ankle, float toe, bool nearSide) {
        const QPointF knee = reachJoint(hipJ, ankle, 27, 26, -1.0f);
        const QColor suit = nearSide ? kSuit : dark(kSuit);
        const QColor plate = nearSide ? kPlate : dark(kPlate);
        shadeShape(p, capsule(hipJ, knee, 7.5, 6.0), suit, L, 1.0f, 1.2f);
        shadeShape(p, capsule(knee, ankle, 6.0, 4.8), suit, L, 1.0f, 1.2f);
        // Thigh plate, greave and knee guard.
        shadeShape(p, capsule(lerpp(hipJ, knee, 0.15f), lerpp(hipJ, knee, 0.8f), 7.0, 5.6), plate, L, 1.0f, 1.4f);
        shadeShape(p, capsule(lerpp(knee, ankle, 0.15f), lerpp(knee, ankle, 0.85f), 5.8, 4.6), plate, L, 1.0f, 1.4f);
        QPainterPath kneeGuard;
        kneeGuard.addEllipse(knee + fwd * 1.5, 5.2, 5.2);
        shadeShape(p, kneeGuard, nearSide ? kTrim : dark(kTrim), L, 1.0f, 1.2f);
        // Boot: heavy, pitched with the foot.
        QTransform bt;
        bt.translate(ankle.x(), ankle.y());
        bt.rotateRadians(toe);
        QPainterPath boot;
        boot.moveTo(-6, -5);
        boot.lineTo(4, -5);
        boot.lineTo(12.5, 0);
        boot.lineTo(13, 6.5);
        boot.lineTo(-6.5, 6.5);
        boot.closeSubpath();
        shadeShape(p, bt.map(boot), nearSide ? kBoot : dark(kBoot), L, 1.0f, 1.2f);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 26, 28));
        QPainterPath sole;
        sole.addRect(QRectF(-6.5, 4.5, 19.5, 2));
        p.drawPath(bt.map(sole));
    };
    auto arm = [&](QPointF sh, QPointF hand, bool nearSide) {
        QPointF h = hand;
        const QPointF elbow = reachJoint(sh, h, 16, 15.5, 1.0f);
        const QColor suit = nearSide ? kSuit : dark(kSuit);
        shadeShape(p, capsule(sh, elbow, 5.5, 4.8), suit, L, 1.0f, 1.0f);
        shadeShape(p, capsule(lerpp(elbow, h, 0.1f), h, 5.2, 4.2), nearSide ? kPlate : dark(kPlate), L, 1.0f, 1.2f);
        QPainterPath fist;
        fist.addEllipse(h, 4.0, 3.6);
        shadeShape(p, fist, nearSide ? QColor(84, 76, 74) : dark(QColor(84, 76, 74)), L, 1.0f, 0.8f);
    };

    // Back to front: far leg and arm, backpack, torso, near leg, gun, near arm, head.
    const QPointF hipFar = s.hip + QPointF(-1.5, 0), hipNear = s.hip + QPointF(1.5, 1);
    leg(hipFar, s.footFar, s.toeFar, false);
    const QPointF foregrip = grip + gunDir * 16 + rot(QPointF(0, 5), s.gunAngle);
    arm(shoulder + QPointF(-2, 1), foregrip, false);
    // Backpack with a power unit.
    QPainterPath pack;
    const QPointF pb = shoulder - fwd * 11 + up * -4;
    pack.addRoundedRect(QRectF(-7, -10, 13, 25), 3, 3);
    QTransform pt;
    pt.translate(pb.x(), pb.y());
    pt.rotateRadians(s.lean);
    shadeShape(p, pt.map(pack), QColor(104, 100, 104), L, 1.0f, 1.4f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 220, 255));
    p.drawPath(pt.map([] {
        QPainterPath v;
        v.addRect(QRectF(-6.5, 2, 2.2, 8));
        return v;
    }()));
    // Torso: a barrel of armour over the suit, a belt with pouches.
    QPainterPath torso;
    torso.moveTo(s.hip - fwd * 8.5 + up * 1);
    torso.lineTo(s.hip + fwd * 8 + up * 1);
    torso.cubicTo(s.hip + fwd * 14 + up * 14, shoulder + fwd * 15 + up * -4, shoulder + fwd * 9 + up * 4);
    torso.lineTo(shoulder - fwd * 10 + up * 4);
    torso.cubicTo(shoulder - fwd * 13, s.hip - fwd * 12 + up * 14, s.hip - fwd * 8.5 + up * 1);
    torso.closeSubpath();
    shadeShape(p, torso, kPlate, L, 1.0f, 2.0f);
    // A glint of the lava on the curve of the chest plate.
    p.setPen(QPen(QColor(255, 200, 150, 110), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(shoulder + fwd * 10 + up * -8, s.hip + fwd * 10 + up * 12);
    // Chest plate seams and the bronze trim across the chest.
    p.setPen(QPen(QColor(36, 34, 40), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawLine(s.hip + up * 14 - fwd * 8, s.hip + up * 15 + fwd * 11);
    p.setPen(QPen(kTrim, 2.0));
    p.drawLine(shoulder + up * -4 - fwd * 8, shoulder + up * -3 + fwd * 12);
    QPainterPath belt;
    belt.addRect(QRectF(-10, -3, 21, 6));
    QTransform beltT;
    beltT.translate(s.hip.x(), s.hip.y() - 1);
    beltT.rotateRadians(s.lean);
    shadeShape(p, beltT.map(belt), QColor(84, 64, 46), L, 1.0f, 1.0f);
    QPainterPath pouch;
    pouch.addRoundedRect(QRectF(-3.5, -2, 7, 7), 1, 1);
    QTransform pouchT = beltT;
    pouchT.translate(2, 1);
    shadeShape(p, pouchT.map(pouch), QColor(104, 86, 62), L, 1.0f, 1.0f);
    leg(hipNear, s.footNear, s.toeNear, true);
    // Hip guard over the top of the near thigh.
    QPainterPath tasset;
    tasset.moveTo(s.hip + fwd * -6 + up * -1);
    tasset.lineTo(s.hip + fwd * 8 + up * -1);
    tasset.lineTo(s.hip + fwd * 7 + up * -12);
    tasset.lineTo(s.hip + fwd * -5 + up * -13);
    tasset.closeSubpath();
    shadeShape(p, tasset, kPlate, L, 1.0f, 1.4f);
    // Head: a rounded helmet with a glowing visor slit, a crest and a jaw guard.
    const QPointF head = shoulder + up * 12 + fwd * (4.0f + 1.5f * s.headTurn) + QPointF(0, 1.5f * s.headTurn);
    QPainterPath helmet;
    helmet.addEllipse(head, 9.0, 9.4);
    QPainterPath jaw;
    jaw.moveTo(head + QPointF(-2, 3));
    jaw.lineTo(head + QPointF(10.5, 2.5));
    jaw.lineTo(head + QPointF(8, 9.5));
    jaw.lineTo(head + QPointF(-1, 10));
    jaw.closeSubpath();
    shadeShape(p, helmet.united(jaw), kPlate, L, 1.0f, 2.0f);
    QPainterPath crest;
    crest.moveTo(head + QPointF(-8, -4));
    crest.quadTo(head + QPointF(-2, -13.5), head + QPointF(6, -9));
    crest.lineTo(head + QPointF(4, -6.5));
    crest.quadTo(head + QPointF(-2, -10), head + QPointF(-7, -2));
    crest.closeSubpath();
    shadeShape(p, crest, kTrim, L, 1.0f, 1.0f);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 225, 190, 120));
    p.drawEllipse(head + QPointF(3.5, -5.0), 2.6, 1.4);
    const float visorTilt = 0.12f * s.headTurn;
    QTransform vt;
    vt.translate(head.x(), head.y());
    vt.rotateRadians(visorTilt);
    QPainterPath visor;
    visor.moveTo(0.5, -2.2);
    visor.lineTo(9.6, -1.7);
    visor.lineTo(9.4, 1.4);
    visor.lineTo(1.5, 1.0);
    visor.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 26));
    p.drawPath(vt.map(visor).translated(0, 0.8));
    p.setBrush(QColor(120, 245, 255));
    p.drawPath(vt.map(visor));
    glow(p, vt.map(QPointF(6.5, -0.3)), 6, QColor(90, 230, 255), 0.5);
    // The gun, then the near arm holding it; the near shoulder guard goes on last.
    drawGun(p, grip, s.gunAngle, s.charge, L);
    arm(shoulder + QPointF(1, 1), grip, true);
    QPainterPath pauldron;
    pauldron.moveTo(shoulder + QPointF(-9, 4));
    pauldron.cubicTo(shoulder + QPointF(-9, -8), shoulder + QPointF(9, -9), shoulder + QPointF(10, 3));
    pauldron.lineTo(shoulder + QPointF(6, 8));
    pauldron.lineTo(shoulder + QPointF(-6, 9));
    pauldron.closeSubpath();
    shadeShape(p, pauldron, kPlate, L, 1.0f, 2.0f);
    p.setPen(QPen(kTrim, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(shoulder + QPointF(-8, 5.5), shoulder + QPointF(8, 6.5));
    if (s.smoke > 0) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(QColor(160, 160, 170, 120 - i * 22));
            p.drawEllipse(muzzle + QPointF(2 + i * 3.5, -2 - i * 3.0), 2.2 + i * 0.9, 2.0 + i * 0.7);
        }
        glow(p, muzzle, 7, QColor(120, 220, 255), 0.55);
    }
}

// Muzzle flash of a plasma shot: a hot star at the muzzle and the bolt leaving it.
void drawMuzzleFlash(QPainter& p, QPointF muzzle) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 200, 255));
    QPainterPath star;
    const int rays = 7;
    for (int i = 0; i < rays * 2; ++i) {
        const float a = kTau * i / (rays * 2) - 0.2f;
        const float r = (i % 2 == 0) ? (i == 0 ? 16.0f : 10.0f) : 3.6f;
        const QPointF q = muzzle + QPointF(std::cos(a) * r * (std::cos(a) > 0 ? 1.0f : 0.45f), std::sin(a) * r * 0.7f);
        if (i == 0) star.moveTo(q);
        else star.lineTo(q);
    }
    star.closeSubpath();
    p.drawPath(star);
    p.setBrush(QColor(200, 245, 255));
    p.drawEllipse(muzzle + QPointF(5, 0), 8.0, 5.0);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(muzzle + QPointF(4, 0), 4.2, 2.8);
    p.restore();
}

// From a transparent layer at kSuper to a keyed cell: pixels the figure mostly covers become
// opaque in its own (un-premultiplied) colour, never exact black; the rest are exact black.
QImage keyedDown(const QImage& layer) {
    const QImage hi = layer.convertToFormat(QImage::Format_ARGB32);
    const int w = hi.width() / kSuper, h = hi.height() / kSuper;
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < kSuper; ++j)
                for (int i = 0; i < kSuper; ++i) {
                    const QRgb c = hi.pixel(x * kSuper + i, y * kSuper + j);
                    const float al = qAlpha(c) / 255.0f;
                    a += al, r += qRed(c) * al, g += qGreen(c) * al, b += qBlue(c) * al;
                }
            if (a < 0.5f * kSuper * kSuper) {
                out.setPixel(x, y, qRgb(0, 0, 0));
            } else {
                out.setPixel(x, y, toRgb(r / a, g / a, b / a));
            }
        }
    return out;
}

// A dark edge one pixel wide around the figure keeps it readable over bright lava and dark rock
// alike, at every size it is drawn.
void outline(QImage& cell, QRgb edge) {
    const QImage src = cell.copy();
    auto shown = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < src.width() && y < src.height() && (src.pixel(x, y) & 0xffffff) != 0;
    };
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (!shown(x, y) && (shown(x - 1, y) || shown(x + 1, y) || shown(x, y - 1) || shown(x, y + 1)))
                cell.setPixel(x, y, edge);
}

QImage soldierCell(const SoldierPose& s) {
    QImage layer(kCellW * kSuper, kCellH * kSuper, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        drawSoldier(p, s);
    }
    QImage cell = keyedDown(layer);
    outline(cell, qRgb(16, 12, 14));
    if (s.flash > 0) {
        const QPointF muzzle = muzzleOf(s);
        QImage fl(kCellW * kSuper, kCellH * kSuper, QImage::Format_ARGB32_Premultiplied);
        fl.fill(Qt::transparent);
        {
            QPainter p(&fl);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(kSuper, kSuper);
            drawMuzzleFlash(p, muzzle);
        }
        const QImage f = keyedDown(fl);
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x)
                if ((f.pixel(x, y) & 0xffffff) != 0) cell.setPixel(x, y, f.pixel(x, y));
    }
    return cell;
}

// Cells in sheet order: the running row, then the standing and firing rows. The saver steps
// through the running cells in the column order 3, 1, 0, 4, 2, so each column holds the stride
// phase its turn in that order needs.
std::vector<QImage> soldierFrames() {
    static const int strideOfColumn[5] = {2, 1, 4, 0, 3};
    std::vector<QImage> cells;
    for (int c = 0; c < 5; ++c) cells.push_back(soldierCell(runPose(strideOfColumn[c])));
    for (int i = 0; i < 10; ++i) cells.push_back(soldierCell(standPose(i)));
    return cells;
}

// ---- lightning --------------------------------------------------------------------------------
std::vector<QPointF> jagged(const std::vector<QPointF>& keys, float rough, Rng& r) {
    std::vector<QPointF> pts{keys.front()};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        std::vector<QPointF> seg{keys[i], keys[i + 1]};
        for (int level = 0; level < 5; ++level) {
            std::vector<QPointF> next{seg.front()};
            for (size_t j = 0; j + 1 < seg.size(); ++j) {
                const QPointF a = seg[j], b = seg[j + 1], d = b - a;
                const QPointF n(-d.y(), d.x());
                next.push_back((a + b) / 2 + n * (rough * (r.unit() - 0.5f)));
                next.push_back(b);
            }
            seg = next;
        }
        pts.insert(pts.end(), seg.begin() + 1, seg.end());
    }
    return pts;
}

struct Bolt {
    std::vector<QPointF> pts;
    float width;
};

std::vector<Bolt> bolts() {
    Rng r(4242);
    std::vector<Bolt> out;
    // The main stroke comes down on the peak in the middle of the range; a fork runs along under
    // the clouds and strikes the far range to the right.
    const Bolt main{jagged({{236, -4}, {300, 70}, {372, 128}, {440, 188}, {496, 218}, {516, 229}, {536, ridgeY(536) + 1}}, 0.45f, r), 2.4f};
    out.push_back(main);
    const QPointF forkFrom = main.pts[main.pts.size() * 3 / 5];
    out.push_back({jagged({forkFrom, {470, 198}, {514, 228}, {560, 242}, {615, 257}, {655, ridgeY(655) + 1}}, 0.3f, r),
                   1.6f});
    // Short branches off the main stroke.
    for (int i = 0; i < 6; ++i) {
        const QPointF from = main.pts[4 + static_cast<size_t>(r.unit() * (main.pts.size() * 0.7f))];
        const float a = r.range(0.6f, 2.4f);
        const float len = r.range(25, 60);
        const QPointF to = from + QPointF(std::cos(a) * len * (r.unit() < 0.5f ? -1 : 1), std::sin(a) * len);
        out.push_back({jagged({from, (from + to) / 2 + QPointF(r.range(-8, 8), r.range(-4, 4)), to}, 0.5f, r), 0.9f});
    }
    return out;
}

// A grey picture at half the design size, blurred (three box passes, edges clamped).
struct Field {
    static constexpr int kScale = 2;  // design pixels per field pixel
    int w = kW / kScale, h = kH / kScale;
    std::vector<float> v = std::vector<float>(size_t(w) * h, 0.0f);
    float& at(int x, int y) { return v[size_t(y) * w + x]; }
    void blur(int radius) {
        std::vector<float> tmp(v.size());
        for (int pass = 0; pass < 3; ++pass) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float sum = 0;
                    for (int k = -radius; k <= radius; ++k) sum += v[size_t(y) * w + std::clamp(x + k, 0, w - 1)];
                    tmp[size_t(y) * w + x] = sum / (2 * radius + 1);
                }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float sum = 0;
                    for (int k = -radius; k <= radius; ++k) sum += tmp[size_t(std::clamp(y + k, 0, h - 1)) * w + x];
                    v[size_t(y) * w + x] = sum / (2 * radius + 1);
                }
        }
    }
    // Bilinear sample at design coordinates.
    float sample(float x, float y) const {
        const float fx = std::clamp(x / kScale - 0.5f, 0.0f, w - 1.001f), fy = std::clamp(y / kScale - 0.5f, 0.0f, h - 1.001f);
        const int x0 = int(fx), y0 = int(fy);
        const float ax = fx - x0, ay = fy - y0;
        auto g = [&](int xx, int yy) { return v[size_t(yy) * w + xx]; };
        return (g(x0, y0) * (1 - ax) + g(x0 + 1, y0) * ax) * (1 - ay) + (g(x0, y0 + 1) * (1 - ax) + g(x0 + 1, y0 + 1) * ax) * ay;
    }
};

bool inFlashRects(float x, float y) {
    auto in = [&](Rect r) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; };
    return in(kSky1) || in(kSky2);
}

// The flash over the whole design area: bolts, the glow around them and the cloud edges they
// light, on a transparent layer at kSuper. Only the sky above the mountains can light up, and the
// light fades out before the edges of the two flash pictures wherever open sky lies beyond them.
QImage flashLayer() {
    const std::vector<Bolt> bs = bolts();
    // How far each point lies from open sky outside the two pictures: the flash fades to nothing
    // before it reaches such sky, so no edge of a picture ever shows.
    Field reach, reachNear;
    {
        std::vector<uint8_t> open(size_t(reach.w) * reach.h);
        for (int y = 0; y < reach.h; ++y)
            for (int x = 0; x < reach.w; ++x) {
                const float dx = (x + 0.5f) * Field::kScale, dy = (y + 0.5f) * Field::kScale;
                open[size_t(y) * reach.w + x] = !inFlashRects(dx, dy) && dy < ridgeY(dx) - 2;
            }
        std::vector<QPointF> border;
        for (int y = 0; y < reach.h; ++y)
            for (int x = 0; x < reach.w; ++x) {
                if (!open[size_t(y) * reach.w + x]) continue;
                bool edge = false;
                for (int k = 0; k < 4; ++k) {
                    const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                    if (nx >= 0 && ny >= 0 && nx < reach.w && ny < reach.h && !open[size_t(ny) * reach.w + nx]) edge = true;
                }
                if (edge) border.push_back(QPointF((x + 0.5) * Field::kScale, (y + 0.5) * Field::kScale));
            }
        for (int y = 0; y < reach.h; ++y)
            for (int x = 0; x < reach.w; ++x) {
                const float dx = (x + 0.5f) * Field::kScale, dy = (y + 0.5f) * Field::kScale;
                if (!inFlashRects(dx, dy)) continue;
                float d2 = 1e9f;
                for (const QPointF& q : border) d2 = std::min(d2, float((q.x() - dx) * (q.x() - dx) + (q.y() - dy) * (q.y() - dy)));
                const float d = std::sqrt(d2);
                reach.at(x, y) = smoothstep(4.0f, 60.0f, d);
                reachNear.at(x, y) = smoothstep(2.0f, 14.0f, d);
            }
    }
    // The glow around the strokes: the cores drawn thin, then blurred narrow and wide.
    QImage cores(reach.w, reach.h, QImage::Format_RGB32);
    cores.fill(Qt::black);
    {
        QPainter p(&cores);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / Field::kScale, 1.0 / Field::kScale);
        for (const Bolt& b : bs) {
            QPainterPath path(b.pts.front());
            for (const QPointF& q : b.pts) path.lineTo(q);
            p.setPen(QPen(Qt::white, b.width * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
        }
    }
    Field nearGlow, wideGlow;
    for (int y = 0; y < reach.h; ++y)
        for (int x = 0; x < reach.w; ++x) nearGlow.at(x, y) = wideGlow.at(x, y) = qRed(cores.pixel(x, y)) / 255.0f;
    nearGlow.blur(2);
    wideGlow.blur(14);
    QImage layer(kW * kSuper, kH * kSuper, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    for (int py = 0; py < layer.height(); ++py) {
        const float y = (py + 0.5f) / kSuper;
        if (y > 280) break;
        QRgb* row = reinterpret_cast<QRgb*>(layer.scanLine(py));
        for (int px = 0; px < layer.width(); ++px) {
            const float x = (px + 0.5f) / kSuper;
            if (!inFlashRects(x, y) || y >= ridgeY(x)) continue;
            const float fade = reach.sample(x, y);
            const float fadeNear = reachNear.sample(x, y);
            float bg[3], dens;
            skyAt(x, y, bg, &dens);
            const float wide = std::min(1.0f, wideGlow.sample(x, y) * 9.0f);
            const float edge = smoothstep(0.40f, 0.50f, dens) * (1.0f - 0.6f * smoothstep(0.55f, 0.70f, dens));
            const float light = (edge * (0.06f + 1.5f * wide) + wide * 0.5f) * fade + nearGlow.sample(x, y) * 2.5f * fadeNear;
            // Faint light shows too, so the lit sky has no hard rim where it ends.
            if (light < 0.045f) continue;
            const float k = std::pow(std::min(1.0f, light), 1.3f);
            const float lit[3] = {(150 + 100 * dens) * 0.9f, (150 + 105 * dens) * 0.92f, 255.0f};
            float c[3];
            for (int i = 0; i < 3; ++i) c[i] = bg[i] + (lit[i] - bg[i]) * k * 0.85f;
            row[px] = qRgba(std::clamp(int(c[0]), 1, 255), std::clamp(int(c[1]), 1, 255), std::clamp(int(c[2]), 1, 255), 255);
        }
    }
    // The white-hot cores of the strokes, only against the sky.
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    QPainterPath sky;
    sky.moveTo(0, 0);
    for (int x = 0; x <= 705; x += 2) sky.lineTo(x, ridgeY(float(x)));
    sky.lineTo(705, 0);
    sky.closeSubpath();
    QPainterPath r1, r2;
    r1.addRect(QRectF(kSky1.x, kSky1.y, kSky1.w, kSky1.h));
    r2.addRect(QRectF(kSky2.x, kSky2.y, kSky2.w, kSky2.h));
    p.setClipPath(sky.intersected(r1.united(r2)));
    for (const Bolt& b : bs) {
        QPainterPath path(b.pts.front());
        for (const QPointF& q : b.pts) path.lineTo(q);
        p.setPen(QPen(QColor(190, 170, 255), b.width * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(QColor(255, 255, 255), b.width * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.end();
    return layer;
}

// ---- sounds -----------------------------------------------------------------------------------
constexpr int kRate = 22050;

// The shimmering whoosh of someone stepping out of thin air; `far` muffles it and lets it echo.
Wave teleportWave(bool far) {
    const int body = kRate * 9 / 10;
    const int n = far ? kRate * 15 / 10 : body;
    std::vector<float> dry(n, 0.0f);
    Noise noise(far ? 211 : 209);
    Biquad bp[3] = {Biquad::bandpass(kRate, 700, 1.5f), Biquad::bandpass(kRate, 1800, 1.5f),
                    Biquad::bandpass(kRate, 4200, 1.5f)};
    float ph[5] = {0, 0, 0, 0, 0};
    const float ratio[5] = {1.0f, 1.5f, 2.01f, 2.99f, 4.03f};
    float zap = 0;
    for (int i = 0; i < body; ++i) {
        const float t = float(i) / kRate;
        const float u = t / 0.9f;
        const float f = 220.0f * std::pow(2.0f, u * 3.2f);
        const float env = smoothstep(0.0f, 0.12f, u) * (1.0f - smoothstep(0.55f, 1.0f, u));
        float tone = 0;
        for (int k = 0; k < 5; ++k) {
            ph[k] += kTau * f * ratio[k] / kRate;
            tone += std::sin(ph[k]) / (k + 1);
        }
        const float trem = 0.6f + 0.4f * std::sin(kTau * 26 * t);
        const float w = noise.white();
        const float whoosh = bp[0](w) * (1 - u) + bp[1](w) * std::sin(kPi * u) + bp[2](w) * u;
        // A falling zap as the figure snaps into place.
        float zapS = 0;
        if (t > 0.5f && t < 0.68f) {
            const float z = (t - 0.5f) / 0.18f;
            zap += kTau * (2600 * (1 - z) + 200) / kRate;
            zapS = std::tanh(3 * std::sin(zap)) * (1 - z) * 0.6f;
        }
        dry[i] = tone * env * trem * 0.5f + whoosh * env * 1.6f + zapS;
    }
    std::vector<float> s = dry;
    if (far) {
        Biquad lp1 = Biquad::lowpass(kRate, 1100), lp2 = Biquad::lowpass(kRate, 1100);
        for (float& v : s) v = lp2(lp1(v));
        const std::vector<float> once = s;
        const int delays[3] = {kRate * 90 / 1000, kRate * 170 / 1000, kRate * 290 / 1000};
        const float gains[3] = {0.5f, 0.32f, 0.2f};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i + delays[k] < n; ++i) s[i + delays[k]] += once[i] * gains[k];
    }
    normalise(s, far ? 0.42f : 0.8f);
    fadeEnds(s, 40, far ? n / 3 : n / 6);
    return {kRate, s};
}

// The lava field: a deep rumble, lava bubbling and popping, and a thin wind far off.
Wave fieldAmbience() {
    const int n = kRate * 4;
    const int overlap = kRate / 2;
    const int warm = kRate / 3;
    std::vector<float> s(warm + n + overlap, 0.0f);
    Noise noise(401);
    Biquad r1 = Biquad::lowpass(kRate, 90, 0.8f), r2 = Biquad::lowpass(kRate, 90, 0.8f);
    Biquad wind = Biquad::bandpass(kRate, 520, 0.6f), whistle = Biquad::bandpass(kRate, 950, 5.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(int(i) - warm) / kRate;
        const float rumble = r2(r1(noise.white())) * (0.8f + 0.2f * std::sin(kTau * t / 4.0f));
        const float w = noise.white();
        const float gust = 0.55f + 0.45f * std::sin(kTau * t / 2.0f + 1.0f);
        s[i] = rumble * 6.0f + wind(w) * 0.35f * gust + whistle(w) * 0.12f * gust * gust;
    }
    // Bubbles: short blips rising in pitch, scattered through the loop.
    Rng r(409);
    for (int b = 0; b < 22; ++b) {
        const int at = warm + r.irange(0, n + overlap - kRate / 5);
        const float dur = r.range(0.03f, 0.09f), f0 = r.range(110, 260), amp = r.range(0.2f, 0.55f);
        float ph = 0;
        for (int i = 0; i < int(dur * kRate) && at + i < int(s.size()); ++i) {
            const float u = i / (dur * kRate);
            ph += kTau * f0 * (1 + 1.4f * u) / kRate;
            s[at + i] += std::sin(ph) * std::sin(kPi * u) * amp;
        }
    }
    std::vector<float> bodyPart(s.begin() + warm, s.end());
    // Cut the loop where the sound steps least from one sample to the next, so the joint is as
    // smooth as the quietest moment around it.
    int len = n;
    float best = 1e9f;
    for (int m = n - 400; m <= n; ++m) {
        const float step = std::fabs(bodyPart[m] - bodyPart[m - 1]);
        if (step < best) best = step, len = m;
    }
    std::vector<float> loop = makeLoop(bodyPart, len, overlap);
    normalise(loop, 0.6f);
    return {kRate, loop};
}

}  // namespace

SceneArt v1Scene1() {
    SceneArt art;
    art.title = "1";
    art.backgroundName = "Vorka1.BMP";
    art.backgroundWidth = 640, art.backgroundHeight = 480;
    // The saver shows the background from its smaller file, stretched: cells cut from a plate
    // that went the same way down and up again meet it without a change of sharpness.
    const QImage plate = paintPlate()
                             .scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .scaled(kW * kSuper, kH * kSuper, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    // Actors that overlap start from a plate that already shows their neighbours at rest: the
    // lava's rectangle covers part of the gate, the souls' one the tip of the great fire.
    QImage withGate = plate;
    paintRest(withGate, kPortal, 0, drawPortal);
    QImage withFire = plate;
    paintRest(withFire, kRFlame, 0, drawRightFlame);
    QImage master = plate;
    paintRest(master, kPortal, 0, drawPortal);
    paintRest(master, kRFlame, 0, drawRightFlame);
    paintRest(master, kLFlame, 0, drawLeftFlame);
    paintRest(master, kRTorch, 0, drawRightTorch);
    paintRest(master, kLTorch, 0, drawLeftTorch);
    paintRest(master, kLSouls, 0, drawLeftSouls);
    paintRest(master, kRSouls, 0, drawRightSouls);
    paintRest(master, kLava, 0, drawLava);
    art.background = downsample(master, kSuper);

    const QImage flash = flashLayer();
    auto skyCell = [&](Rect r) {
        return keyedDown(flash.copy(r.x * kSuper, r.y * kSuper, r.w * kSuper, r.h * kSuper));
    };
    art.actors = {
        Actor{"PORTAL", kPortal, renderFrames(plate, kPortal, 10, drawPortal)},
        Actor{"RIGHT FLAME", kRFlame, renderFrames(plate, kRFlame, 10, drawRightFlame)},
        Actor{"LEFT FLAME", kLFlame, renderFrames(plate, kLFlame, 5, drawLeftFlame)},
        Actor{"RIGHT TORCH", kRTorch, renderFrames(plate, kRTorch, 5, drawRightTorch)},
        Actor{"LEFT TORCH", kLTorch, renderFrames(plate, kLTorch, 5, drawLeftTorch)},
        Actor{"LEFT SOULS", kLSouls, renderFrames(plate, kLSouls, 12, drawLeftSouls)},
        Actor{"RIGHT SOULS", kRSouls, renderFrames(withFire, kRSouls, 12, drawRightSouls)},
        Actor{"LAVA BURST", kLava, renderFrames(withGate, kLava, 28, drawLava)},
        Actor{"SKY FLASH 1", kSky1, {skyCell(kSky1)}, true},
        Actor{"SKY FLASH 2", kSky2, {skyCell(kSky2)}, true},
        Actor{"RUNNER", kRunnerShown, soldierFrames(), true},
    };
    art.files = {
        {"RFlame.BMP", 1, 0, 10, 1, 0, {}},   {"LFlame.BMP", 2, 0, 5, 1, 0, {}},
        {"RTorch.BMP", 3, 0, 5, 1, 0, {}},    {"LTorch.BMP", 4, 0, 5, 1, 0, {}},
        {"sky1.BMP", 8, 0, 1, 1, 0, {}},      {"sky2.BMP", 9, 0, 1, 1, 0, {}},
        {"lava1.BMP", 7, 0, 10, 2, 0, {}},    {"lava2.BMP", 7, 20, 8, 1, 0, {}},
        {"lftsouls.BMP", 5, 0, 12, 1, 0, {}}, {"righsoul.BMP", 6, 0, 6, 2, 0, {}},
        {"portal.BMP", 0, 0, 10, 1, 0, {}},   {"runner.BMP", 10, 0, 5, 3, 0, {}},
    };
    // Composed moments: a quiet field with the soldier running in, the strike of a lightning, the
    // soldier aiming while the lava goes up, the shot, and the run away under a second flash.
    art.moments = {
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {10, 3}},
        {{0, 3}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 3}, {6, 3}, {7, 3}, {8, 0}, {9, 0}, {10, 5}},
        {{0, 6}, {1, 4}, {2, 2}, {3, 2}, {4, 2}, {5, 6}, {6, 6}, {7, 7}, {10, 12}},
        {{0, 8}, {1, 6}, {2, 3}, {3, 3}, {4, 3}, {5, 8}, {6, 8}, {7, 12}, {10, 13}},
        {{0, 9}, {1, 8}, {2, 4}, {3, 4}, {4, 4}, {5, 10}, {6, 10}, {7, 18}, {8, 0}, {9, 0}, {10, 14}},
        {{0, 1}, {1, 9}, {2, 0}, {3, 0}, {4, 0}, {5, 11}, {6, 11}, {7, 25}, {10, 1}},
    };
    art.sounds = {{"thunder", thunderRoll()},      {"telenear", teleportWave(false)}, {"telefar", teleportWave(true)},
                  {"gun1", revolverShot(false)},        {"gun2", revolverShot(true)},           {"sc1back", fieldAmbience()}};
    return art;
}

}  // namespace assetgen
