/*
 * Paints scene pictures at kSuper times the design size, averages them down to cells, and writes a
 * finished scene as files that share one palette. The frame painters come first: their images
 * become an actor's frames, and writeScene takes those as they are. There the order matters: the
 * palette is built from the background and all the frames, the background is dithered next because
 * unkeyed cells are pinned to its indices, and each actor's frames follow in sequence because each
 * is held against the one before. Sheets and the contact sheet are then assembled from those same
 * indexed cells, so nothing is dithered twice.
 */
#include "art/Compose.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "art/Common.h"
#include "toolkit/Paint.h"
#include "toolkit/Quantize.h"
#include "toolkit/Writers.h"

namespace assetgen {

namespace {
// How far (on any channel, of 255) a pixel's colour may move from frame to frame and keep its
// index: below what a viewer sees in dithered shading, above the level or two a fraction of a
// pixel's lean or breath moves it.
constexpr int kHoldTolerance = 12;
}  // namespace

// Each frame takes a fresh copy of the master, so nothing painted for one frame is left in the
// next. Pixels that `draw` leaves alone average down just as the master's own do, which is what
// lets writeScene find them equal to the background.
std::vector<QImage> renderFrames(const QImage& masterHi, Rect dest, int count,
                                 const std::function<void(QPainter&, int)>& draw) {
    std::vector<QImage> out;
    out.reserve(static_cast<size_t>(count));
    for (int f = 0; f < count; ++f) {
        QImage hi = masterHi.copy(dest.x * kSuper, dest.y * kSuper, dest.w * kSuper, dest.h * kSuper);
        {
            // The inner scope ends the painter before downsample reads the image.
            QPainter p(&hi);
            p.setRenderHint(QPainter::Antialiasing);
            // Qt applies the transform set last to a point first, so the translation works in
            // design units and the scale follows: with dest.x = 100, design x 103 lands on hi-res
            // column 3 * kSuper.
            p.scale(kSuper, kSuper);
            p.translate(-dest.x, -dest.y);
            p.setClipRect(QRectF(dest.x, dest.y, dest.w, dest.h));
            draw(p, f);
        }
        out.push_back(downsample(hi, kSuper));
    }
    return out;
}

// Changes the master in place at the high resolution, so a renderFrames call made afterwards over
// the same area starts from the rest state.
void paintRest(QImage& masterHi, Rect dest, int frame, const std::function<void(QPainter&, int)>& draw) {
    // Paint on a copy of the rectangle exactly as renderFrames does, so the pixels are identical.
    QImage hi = masterHi.copy(dest.x * kSuper, dest.y * kSuper, dest.w * kSuper, dest.h * kSuper);
    {
        QPainter p(&hi);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSuper, kSuper);
        p.translate(-dest.x, -dest.y);
        p.setClipRect(QRectF(dest.x, dest.y, dest.w, dest.h));
        draw(p, frame);
    }
    QPainter p(&masterHi);
    // Source replaces the rectangle outright; the copy already contains the master's pixels and
    // must not be blended over them again.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dest.x * kSuper, dest.y * kSuper, hi);
}

// Figure and effects go on separate transparent layers so that smoke or glare lying over an edge
// cannot push a pixel past the figure's half-coverage test.
QImage keyedFigureFrame(Rect dest, const std::function<void(QPainter& body, QPainter& fx)>& draw,
                        const std::function<bool(int x, int y, float coverage)>& showsEffect,
                        const std::function<bool(int x, int y)>& leftOut) {
    const int W = dest.w * kSuper, H = dest.h * kSuper;
    QImage body(W, H, QImage::Format_ARGB32_Premultiplied), fx(W, H, QImage::Format_ARGB32_Premultiplied);
    body.fill(Qt::transparent);
    fx.fill(Qt::transparent);
    {
        // Both painters stay open while `draw` runs, so it may switch between the layers freely;
        // both end with this scope, before the pixels are read.
        QPainter pb(&body), pf(&fx);
        for (QPainter* q : {&pb, &pf}) {
            q->setRenderHint(QPainter::Antialiasing);
            q->scale(kSuper, kSuper);
            q->translate(-dest.x, -dest.y);
        }
        draw(pb, pf);
    }
    QImage out(dest.w, dest.h, QImage::Format_RGB32);
    constexpr float n = kSuper * kSuper;
    for (int y = 0; y < dest.h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < dest.w; ++x) {
            // Sums of whole numbers: exact in a float whatever their order.
            float b[4] = {0, 0, 0, 0}, e[4] = {0, 0, 0, 0};
            for (int j = 0; j < kSuper; ++j) {
                const auto* bodyRow = reinterpret_cast<const QRgb*>(body.constScanLine(y * kSuper + j));
                const auto* fxRow = reinterpret_cast<const QRgb*>(fx.constScanLine(y * kSuper + j));
                for (int i = 0; i < kSuper; ++i) {
                    const QRgb cb = bodyRow[x * kSuper + i], ce = fxRow[x * kSuper + i];
                    b[0] += qRed(cb), b[1] += qGreen(cb), b[2] += qBlue(cb), b[3] += qAlpha(cb);
                    e[0] += qRed(ce), e[1] += qGreen(ce), e[2] += qBlue(ce), e[3] += qAlpha(ce);
                }
            }
            // A fully opaque block sums to 255 * n, so these are coverages from 0 to 1. Half the
            // samples opaque gives 0.5, which still counts as the figure.
            const float ab = b[3] / (255 * n), ae = e[3] / (255 * n);
            QRgb c = qRgb(0, 0, 0);  // the key, also where something is drawn over the figure
            // These coordinates count from the cell's own corner, not in design units. The default
            // `leftOut` is an empty function, hence the test before the call.
            const bool shown = !leftOut || !leftOut(x, y);
            // The sums are premultiplied, so dividing by the alpha sum gives back the full colour:
            // an edge pixel is either all figure or none, never a mix with the black behind it.
            if (shown && ab >= 0.5f)
                c = toRgbNoKey(b[0] / b[3], b[1] / b[3], b[2] / b[3]);
            else if (shown && showsEffect(x, y, ae))
                c = toRgbNoKey(e[0] / e[3], e[1] / e[3], e[2] / e[3]);
            row[x] = c;
        }
    }
    return out;
}

bool bayerStipple(int x, int y, float coverage) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The thresholds run from 1/32 to 31/32 in steps of 1/16. At coverage 0.5 the entries 0 to 7
    // pass and 8 (0.531) does not, so 8 pixels of 16 show. x and y must not be negative, or the
    // remainders would index outside the table.
    return coverage > (bayer[y % 4][x % 4] + 0.5f) / 16.0f;
}

namespace {

// Copies bare indices without bounds checks: `src` must fit inside `dst` at this place, and both
// must mean the same colours by their indices.
void blitIndexed(IndexedImage& dst, int dx, int dy, const IndexedImage& src) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            dst.index[static_cast<size_t>(dy + y) * dst.width + dx + x] = src.index[static_cast<size_t>(y) * src.width + x];
}

void blitRgb(QImage& dst, int dx, int dy, const QImage& src) {
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dx, dy, src);
}

bool hasExtension(const std::string& name, const std::string& ext) {
    // The comparison below walks back from both ends for ext.size() characters, so a shorter name
    // has to be turned away first.
    if (name.size() < ext.size()) return false;
    return std::equal(ext.rbegin(), ext.rend(), name.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// GIF or 8-bit BMP, as the file's name says.
bool writePicture(const std::string& path, const IndexedImage& img) {
    return hasExtension(path, ".bmp") ? writeBmp8(path, img) : writeGif(path, img);
}

// Blits a cell into a composed frame; a keyed cell leaves the frame where the cell is black.
void blitCell(QImage& dst, int dx, int dy, const QImage& cell, bool keyed) {
    if (!keyed) return blitRgb(dst, dx, dy, cell);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb c = cell.pixel(x, y);
            // The mask ignores alpha, which is set even on opaque black. The bounds test lets a
            // cell hang over the frame's edge.
            if ((c & 0xffffff) != 0 && dst.rect().contains(dx + x, dy + y)) dst.setPixel(dx + x, dy + y, c);
        }
}

}  // namespace

// Stops at the first file that fails and leaves those already written in place. `error` may be
// null.
bool writeScene(const SceneArt& art, const std::string& dir, const std::string& contactPath, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    const bool anyKeyed = std::any_of(art.actors.begin(), art.actors.end(), [](const Actor& a) { return a.keyed; });
    // One palette for the whole scene; keyed sheets add exact black, their colour key, at the end.
    std::vector<PaletteSource> sources{{&art.background, 1.0f}};
    // Long animations are weighted down so they don't crowd the background out of the palette: 20
    // frames weigh 1/5 each, 4 in all, while up to 7 frames count in full.
    for (const Actor& a : art.actors)
        for (const QImage& f : a.frames) sources.push_back({&f, 1.0f / std::max<size_t>(1, a.frames.size() / 4)});
    // Indices are single bytes, so a scene with a key gives up one colour to keep the total within
    // 256.
    const Quantizer q(buildPalette(sources, anyKeyed ? 255 : 256));
    std::vector<uint32_t> filePalette = q.palette();
    // The key lies just past the colours q knows, so dithering cannot choose it; pixels get it by
    // being pinned.
    const int keyIndex = static_cast<int>(filePalette.size());
    if (anyKeyed) filePalette.push_back(0x000000);

    // bgIdx stays at the design size, where the actors' rectangles apply. Only the file's copy may
    // be rescaled below, and that one is dithered afresh.
    const IndexedImage bgIdx = q.dither(art.background);
    IndexedImage bgFile = bgIdx;
    if (art.backgroundWidth > 0 && (art.backgroundWidth != art.background.width() ||
                                    art.backgroundHeight != art.background.height()))
        bgFile = q.dither(art.background.scaled(art.backgroundWidth, art.backgroundHeight, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
    bgFile.palette = filePalette;
    if (!writePicture(dir + "/" + art.backgroundName, bgFile)) return fail("cannot write " + art.backgroundName);

    std::vector<std::vector<IndexedImage>> cells(art.actors.size());
    for (size_t a = 0; a < art.actors.size(); ++a) {
        const Actor& act = art.actors[a];
        // Made anew for each actor, so that its first frame isn't held against another actor's
        // last.
        HeldDither frames(q, kHoldTolerance, act.keyed ? keyIndex : -1);
        for (size_t k = 0; k < act.frames.size(); ++k) {
            const QImage& f = act.frames[k];
            std::vector<int> pinned = q.unpinned(f);
            if (act.keyed) {
                // Exact black is pinned to the key; every other pixel is dithered among the colours.
                const QImage black = makeCanvas(f.width(), f.height());
                // pinMatching wants a picture and that picture's indices, so the key is posed as
                // an all-black picture whose every index is keyIndex.
                IndexedImage keyIdx;
                keyIdx.width = f.width(), keyIdx.height = f.height();
                keyIdx.index.assign(static_cast<size_t>(f.width()) * f.height(), static_cast<uint8_t>(keyIndex));
                q.pinMatching(pinned, f, black, keyIdx, 0, 0);
            } else {
                q.pinMatching(pinned, f, art.background, bgIdx, act.dest.x, act.dest.y);
            }
            // What did not change since the frame before, or moved no further than kHoldTolerance
            // from the colour its index was chosen for, keeps its indices: the animation then
            // changes only the pixels that move, and a figure does not shimmer with dither that was
            // diffused afresh.
            cells[a].push_back(frames.next(f, std::move(pinned)));
            // The key was appended at the end, so indices chosen from q's palette still name the
            // same colours.
            cells[a].back().palette = filePalette;
        }
    }

    for (const SheetFile& s : art.files) {
        const Actor& a = art.actors[s.actor];
        IndexedImage sheet;
        sheet.width = s.cols * a.dest.w, sheet.height = s.rows * a.dest.h, sheet.palette = filePalette;
        sheet.index.assign(static_cast<size_t>(sheet.width) * sheet.height, 0);
        for (int i = 0; i < s.cols * s.rows; ++i) {
            // With firstFrame 7, ten frames and a 3 x 2 grid, the cells show 7, 8, 9 and then
            // fillFrame three times. fillFrame itself must be a valid frame, as it is used
            // unchecked.
            int frame = s.cellFrames.empty() ? s.firstFrame + i
                                             : (i < static_cast<int>(s.cellFrames.size()) ? s.cellFrames[i] : -1);
            if (frame < 0 || frame >= static_cast<int>(a.frames.size())) frame = s.fillFrame;
            blitIndexed(sheet, (i % s.cols) * a.dest.w, (i / s.cols) * a.dest.h, cells[s.actor][frame]);
        }
        if (!writePicture(dir + "/" + s.name, sheet)) return fail("cannot write " + s.name);
    }
    for (const SceneSound& snd : art.sounds)
        if (!writeWav16(dir + "/" + snd.name + ".wav", snd.wave)) return fail("cannot write " + snd.name + ".wav");

    if (contactPath.empty()) return true;
    // Contact sheet: background, every actor's cells in order, then composed frames at half size.
    const QImage bg = toQImage(bgIdx);
    const int margin = 8, labelH = 14;
    const int sheetW = 1100;
    std::vector<std::pair<QImage, std::string>> blocks;
    // The layout is measured in full first, because the image needs its height before anything can
    // be drawn.
    int y = margin + labelH + bg.height() + margin;
    std::vector<int> actorY;
    for (size_t a = 0; a < art.actors.size(); ++a) {
        const Rect d = art.actors[a].dest;
        const int perRow = std::max(1, (sheetW - margin) / (d.w + 4));
        // Rounds up: cells 115 wide go 9 to a row, so 20 of them take (20 + 8) / 9 = 3 rows.
        const int rows = (static_cast<int>(cells[a].size()) + perRow - 1) / perRow;
        actorY.push_back(y);
        y += labelH + rows * (d.h + 4 + 12) + margin;
    }
    const int momentW = bg.width() + 6, momentH = bg.height() + 6;
    const int perRowM = std::max(1, (sheetW - margin) / momentW);
    const int momentRows = (static_cast<int>(art.moments.size()) + perRowM - 1) / perRowM;
    const int momentY = y;
    y += labelH + momentRows * (momentH + 12) + margin;

    QImage sheet(sheetW, y, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 48));
    const QRgb label = qRgb(230, 220, 200);
    pixelText(sheet, margin, margin, "SCENE " + art.title + " BACKGROUND " + art.backgroundName, label);
    blitRgb(sheet, margin, margin + labelH, bg);
    for (size_t a = 0; a < art.actors.size(); ++a) {
        const Actor& act = art.actors[a];
        pixelText(sheet, margin, actorY[a], act.label, label);
        // Must agree with perRow and the row height in the measuring loop, or cells would run into
        // the next actor's label.
        const int perRow = std::max(1, (sheetW - margin) / (act.dest.w + 4));
        for (size_t i = 0; i < cells[a].size(); ++i) {
            const int cx = margin + static_cast<int>(i % perRow) * (act.dest.w + 4);
            const int cy = actorY[a] + labelH + static_cast<int>(i / perRow) * (act.dest.h + 16);
            blitRgb(sheet, cx, cy, toQImage(cells[a][i]));
            pixelText(sheet, cx, cy + act.dest.h + 2, std::to_string(i), label, 2);
        }
    }
    pixelText(sheet, margin, momentY, "COMPOSED FRAMES", label);
    for (size_t m = 0; m < art.moments.size(); ++m) {
        QImage frame = bg.copy();
        std::string text;
        // Blits follow the list's order, so later actors cover earlier ones. The caption joins
        // each label's first letter and frame number: "Torch" at frame 3 adds "T3".
        for (const auto& [a, f] : art.moments[m]) {
            blitCell(frame, art.actors[a].dest.x, art.actors[a].dest.y, toQImage(cells[a][f]), art.actors[a].keyed);
            text += (text.empty() ? "" : " ") + art.actors[a].label.substr(0, 1) + std::to_string(f);
        }
        const int cx = margin + static_cast<int>(m % perRowM) * momentW;
        const int cy = momentY + labelH + static_cast<int>(m / perRowM) * (momentH + 12);
        blitRgb(sheet, cx, cy, frame);
        pixelText(sheet, cx, cy + bg.height() + 2, text, label, 2);
    }
    if (!sheet.save(QString::fromStdString(contactPath), "PNG")) return fail("cannot write " + contactPath);
    return true;
}

}  // namespace assetgen
