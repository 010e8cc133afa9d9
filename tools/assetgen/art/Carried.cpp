// The pictures carried inside the program: the preview title and the splash's framed picture here;
// the between-scenes picture, the dialog backgrounds and the torch cells from their own files.
#include "art/Carried.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

#include "art/Common.h"
#include "art/DialogPictures.h"
#include "toolkit/Noise.h"
#include "toolkit/Rig.h"

namespace assetgen {

namespace {

// Fills the grid row by row, so slot 7 of a five-column grid is column 2 of row 1. The first cell
// sets the size for the whole grid, so the list must not be empty and its cells should share one
// size. When there are fewer cells than slots the last cell is repeated: 19 cells in a 5 by 4 grid
// put cell 18 in slot 19 as well. This also means no pixel of the unfilled image is left undrawn.
QImage gridOf(const std::vector<QImage>& cells, int cols, int rows) {
    const int cw = cells[0].width(), ch = cells[0].height();
    QImage out(cols * cw, rows * ch, QImage::Format_RGB32);
    QPainter p(&out);
    for (int i = 0; i < cols * rows; ++i) p.drawImage((i % cols) * cw, (i / cols) * ch, cells[std::min<size_t>(i, cells.size() - 1)]);
    return out;
}

// Everything is laid out as fractions of w and h in design pixels, on a canvas kSuper times larger
// that is shrunk at the end. The torches hang at 12% and 88% of the width, clear of the panel,
// which spans 20% to 80%.
QImage logoPicture(int w, int h, qreal letterH, qreal torchSize, bool torches) {
    QImage hi = makeCanvas(w * kSuper, h * kSuper);
    const float ts = float(torchSize);
    const QPointF tl(w * 0.12, h * 0.62), tr(w * 0.88, h * 0.62);
    Lighting l;
    l.ambient = QColor(12, 9, 11);
    if (torches) {
        // The light sits at the flame, not at the mount: with torchSize 0.5 it is 20 pixels above
        // the mount and reaches 55. It has to follow the torch if the torch is moved.
        l.lights.push_back({tl + QPointF(0, -40 * ts), QColor(255, 140, 60), 110.0f * ts, 1.1f});
        l.lights.push_back({tr + QPointF(0, -40 * ts), QColor(255, 140, 60), 110.0f * ts, 1.1f});
    }
    l.lights.push_back({QPointF(w * 0.5, h * 0.75), QColor(255, 90, 30), float(w) * 0.5f, 0.6f});
    StoneStyle st;
    // Stones grow with the picture's height but never shrink below 8 wide: a height of 94 gives
    // 22.1 by 11.05.
    st.brickW = 36 * float(h) / 240.0f + 8, st.brickH = st.brickW / 2, st.seed = 5;
    paintStoneWall(hi, kSuper, QRectF(0, 0, w, h), st, l);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    // The wall was written straight into the canvas pixels with its scale passed in. From here the
    // painter carries the scale, so the torches, panel and letters use the same design pixels.
    p.scale(kSuper, kSuper);
    if (torches) {
        drawWallTorch(p, tl, ts, 0.2f, 3);
        drawWallTorch(p, tr, ts, 0.7f, 4);
    }
    // A dark recessed panel behind the lettering.
    QPainterPath panel;
    panel.addRoundedRect(QRectF(w * 0.2, h * 0.18, w * 0.6, h * 0.64), h * 0.03, h * 0.03);
    p.setPen(QPen(QColor(120, 90, 60), std::max(1.0, h / 120.0)));
    p.setBrush(QColor(14, 10, 12, 215));
    p.drawPath(panel);
    drawCarvedText(p, "VORKA", QPointF(w * 0.5, h * 0.36), letterH, l, QColor(185, 140, 70));
    // The numeral glows like metal in a forge.
    glow(p, QPointF(w * 0.5, h * 0.63), letterH * 1.1, QColor(255, 90, 20), 0.45);
    drawCarvedText(p, "2", QPointF(w * 0.5 + letterH * 0.05, h * 0.63), letterH * 0.95, l, QColor(235, 110, 35));
    p.end();
    return downsample(hi, kSuper);
}

// A small painting in an iron frame: a keep on a crag under a burning sky, lightning behind it.
QImage framedPicture() {
    // The painted area runs from (9, 9) to (70, 81). The clouds, bolt, crag and towers below are
    // placed with plain numbers for that area, so a change to w or h moves the frame but not the
    // scene.
    const int w = 79, h = 90;
    QImage hi = makeCanvas(w * kSuper, h * kSuper, QColor(20, 16, 16));
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kSuper, kSuper);
    const QRectF inner(9, 9, w - 18, h - 18);
    QLinearGradient sky(inner.topLeft(), inner.bottomLeft());
    sky.setColorAt(0.0, QColor(30, 10, 30));
    sky.setColorAt(0.55, QColor(140, 40, 20));
    sky.setColorAt(0.8, QColor(230, 120, 40));
    sky.setColorAt(1.0, QColor(90, 30, 15));
    p.fillRect(inner, sky);
    // Clouds and glows reach past the painting's edge; the clip keeps them off the border until
    // the frame is drawn.
    p.setClipRect(inner);
    glow(p, QPointF(52, 30), 12, QColor(255, 230, 200), 0.6);
    // Banks of smoke-dark cloud across the burning sky, lit from below at their lower edges.
    p.setPen(Qt::NoPen);
    // Each cloud is drawn twice: an orange ellipse 0.9 lower, then a dark one over it, so the
    // orange shows clearest as a thin lower rim. Position and size come from hashing the index,
    // and the dark alpha falls from 150 for the top bank to 78 for the lowest.
    for (int i = 0; i < 7; ++i) {
        const qreal cx = 9 + hashUnit(i, 1, 55) * 61, cy = 13 + i * 5.5 + hashUnit(i, 2, 55) * 3;
        const qreal rx = 9 + hashUnit(i, 3, 55) * 10, ry = 1.6 + hashUnit(i, 4, 55) * 1.4;
        p.setBrush(QColor(255, 150, 70, 40));
        p.drawEllipse(QPointF(cx, cy + 0.9), rx, ry);
        p.setBrush(QColor(26, 10, 22, 150 - i * 12));
        p.drawEllipse(QPointF(cx, cy), rx, ry);
    }
    // Forked lightning: a soft halo, then the bolt itself.
    const QPolygonF bolt({QPointF(20, 9), QPointF(24, 16), QPointF(22, 19), QPointF(26, 27), QPointF(24, 31),
                          QPointF(29, 42)});
    const QPolygonF fork({QPointF(22, 19), QPointF(17, 26), QPointF(18, 30)});
    glow(p, QPointF(24, 24), 11, QColor(170, 160, 255), 0.35);
    p.setBrush(Qt::NoBrush);
    // The wide violet pass must come first so that the thin bright core lies on top. The fork
    // starts at a corner of the bolt, (22, 19), and is drawn at 0.6 of its width.
    for (const auto& [width, colour] : {std::pair{2.2, QColor(150, 140, 255, 110)}, std::pair{0.8, QColor(245, 240, 255)}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(bolt);
        p.setPen(QPen(colour, width * 0.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(fork);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 8, 10));
    QPainterPath crag;
    crag.moveTo(9, 81);
    crag.lineTo(9, 66);
    crag.cubicTo(20, 62, 26, 58, 32, 55);
    crag.lineTo(52, 52);
    crag.cubicTo(60, 58, 66, 62, 70, 64);
    crag.lineTo(70, 81);
    crag.closeSubpath();
    p.drawPath(crag);
    // The keep: towers with battlements, one lit window.
    auto tower = [&](qreal x, qreal top, qreal wd) {
        p.drawRect(QRectF(x, top, wd, 56 - top));
        for (int i = 0; i < 3; ++i) p.drawRect(QRectF(x + i * wd / 2.5, top - 2.5, wd / 5, 2.5));
    };
    tower(31, 34, 8);
    tower(39, 40, 12);
    tower(50, 28, 7);
    p.setBrush(QColor(255, 170, 60));
    p.drawRect(QRectF(52.5, 33, 1.6, 2.6));
    p.setClipping(false);
    // Iron frame with a bevel and rivets.
    QPainterPath frame;
    // With the odd-even rule the inner rectangle becomes a hole, so shading the frame leaves the
    // finished painting untouched.
    frame.addRect(QRectF(0.5, 0.5, w - 1, h - 1));
    frame.addRect(inner);
    frame.setFillRule(Qt::OddEvenFill);
    Lighting l;
    l.ambient = QColor(30, 26, 26);
    l.lights.push_back({QPointF(-20, -30), QColor(255, 170, 90), 160, 1.3f});
    shadeShape(p, frame, QColor(95, 85, 80), l, 1.0f, 1.5f);
    p.setPen(QPen(QColor(20, 14, 12), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner);
    p.setPen(Qt::NoPen);
    // Rivets sit in the middle of the 9 pixel border. Their highlights are shifted up and left,
    // towards the light placed outside that corner.
    for (QPointF r : {QPointF(4.5, 4.5), QPointF(w - 4.5, 4.5), QPointF(4.5, h - 4.5), QPointF(w - 4.5, h - 4.5)}) {
        p.setBrush(QColor(40, 32, 30));
        p.drawEllipse(r, 1.8, 1.8);
        p.setBrush(QColor(200, 170, 130));
        p.drawEllipse(r - QPointF(0.5, 0.5), 0.7, 0.7);
    }
    p.end();
    return downsample(hi, kSuper);
}

// The conversion drops any alpha channel. The folder must already exist, since QImage::save does
// not create it, and error may be null.
bool save(const QImage& img, const std::string& dir, const std::string& name, std::string* error) {
    // PNG without gamma or time stamps: the same pixels always give the same bytes.
    QImage out = img.convertToFormat(QImage::Format_RGB888);
    if (!out.save(QString::fromStdString(dir + "/" + name), "PNG")) {
        if (error) *error = "cannot write " + name;
        return false;
    }
    return true;
}

}  // namespace

// All pictures are rendered before the first is written. Writing stops at the first failure, which
// leaves the files written before it in place. An empty contactPath means no contact sheet is
// wanted and counts as success.
bool writeCarried(const std::string& dir, const std::string& contactPath, std::string* error) {
    const auto torch = torchCells();
    const auto idle = idleCells();
    const QImage torchGrid = gridOf(torch, 5, 3);
    const QImage idleGrid = gridOf(idle, 5, 4);
    const QImage between = betweenScenesPicture(true);
    const QImage title = logoPicture(125, 94, 13, 0.5, true);
    const QImage setup = setupBackground();
    const QImage enterPass = passwordBackground(275, 143, QPointF(20, 20), 12);
    const QImage wrongPass = passwordBackground(200, 150, QPointF(180, 20), 13);
    const QImage about = aboutBackground();
    const QImage frame = framedPicture();
    const std::pair<const QImage*, const char*> files[] = {
        {&between, "between_scenes.png"},        {&torchGrid, "torch_frames.png"},
        {&idleGrid, "idle_frames.png"},          {&title, "preview_title.png"},
        {&setup, "setup_background.png"},        {&enterPass, "enterpass_background.png"},
        {&wrongPass, "wrongpass_background.png"}, {&about, "about_background.png"},
        {&frame, "about_image.png"}};
    for (const auto& [img, name] : files)
        if (!save(*img, dir, name, error)) return false;
    if (contactPath.empty()) return true;
    // Contact sheet: the torch loop, the idle sequence in play order, the other pictures.
    QImage sheet(1100, 1150, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 48));
    QPainter p(&sheet);
    const QRgb label = qRgb(230, 220, 200);
    pixelText(sheet, 8, 8, "TORCH LOOP 0-9", label);
    // Cells are cropped to 106 pixels from x = 4 and set 108 apart, leaving a 2 pixel gap. The
    // torch list must hold at least ten cells, and the idle list below at least 19.
    for (int i = 0; i < 10; ++i) p.drawImage(8 + i * 108, 24, torch[i].copy(4, 0, 106, 106));
    pixelText(sheet, 8, 140, "TORCH 6 - IDLE 0-18 - TORCH 7", label);
    // The idle run is framed by the torch cells shown before and after it, so a jump at either
    // join can be seen.
    std::vector<QImage> seq{torch[6]};
    for (int i = 0; i < 19; ++i) seq.push_back(idle[i]);
    seq.push_back(torch[7]);
    for (size_t i = 0; i < seq.size(); ++i)
        p.drawImage(8 + int(i % 10) * 108, 156 + int(i / 10) * 110, seq[i].copy(4, 0, 106, 106));
    p.drawImage(8, 390, between);
    p.drawImage(340, 390, title);
    p.drawImage(480, 390, frame);
    p.drawImage(580, 390, about);
    p.drawImage(8, 720, setup);
    p.drawImage(370, 720, enterPass);
    p.drawImage(370, 880, wrongPass);
    p.end();
    if (!sheet.save(QString::fromStdString(contactPath), "PNG")) {
        if (error) *error = "cannot write " + contactPath;
        return false;
    }
    return true;
}

}  // namespace assetgen
