// The display objects of a run: the back buffer every tick is composed on, and presenting it to
// the saver window. Each surface call goes through here so that a busy display is retried at the
// call that failed, and nowhere else.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "display/Blit.h"
#include "display/DirtyRegion.h"
#include "display/DrawHistory.h"
#include "display/Surface.h"
#include "platform/Platform.h"

namespace vorka::process {
class Process;
}

namespace vorka::display {

class DisplayEngine {
public:
    explicit DisplayEngine(process::Process& saver);

    // Drawing-area pixels per pixel of a 512 x 384 picture; fixed for the run.
    float BaseScaleX = 1.0f;
    float BaseScaleY = 1.0f;
    // Drawing-area pixels per design pixel of the current scene.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    Surface& backBuffer() { return backBuffer_; }
    // What was drawn on the back buffer since the last present: what the next present shows.
    const DirtyRegion& dirty() const { return dirty_; }
    // Makes the next present show the whole back buffer.
    void InvalidateAll() { dirty_.addAll(backBuffer_.bounds()); }
    // Whether a draw that repeats an earlier one onto the back buffer writes only what changes
    // (on unless switched off, to compare with drawing everything).
    void SetRedrawOnlyChanges(bool on) {
        redrawOnlyChanges_ = on;
        history_.clear();
    }

    // Creates the display objects, loads and shows the saver window, then lets `firstPicture` draw
    // and present the first picture of the run (the director's between-scenes picture, which is no
    // business of the display). A failure anywhere in there shows its own message and ends the
    // program.
    void InitSurfaces(const std::function<void()>& firstPicture);
    // Presents the back buffer at the drawing area's offset and switches the scene timer on.
    void UpdatePrimary();

    // Surface operations, retried while the display is busy.
    void Blt(Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags);
    void BltFast(Surface& dst, int x, int y, const Surface& src, Rect srcRect);
    // A plain layer between a backdrop and the figure in front of it, on a rectangle of its own
    // (a banner behind the figure's arm).
    struct Layer {
        const Surface* surface;
        Rect srcRect;
        Rect dstRect;
    };
    // Blt(under, Plain), Blt(between, Plain) when given, then Blt(over, Keyed) onto one rectangle,
    // each reported and retried as those would be, drawn as one (a figure over its backdrop).
    void BltOver(Surface& dst, Rect dstRect, const Surface& under, Rect underRect, const Surface& over, Rect overRect,
                 const Layer* between = nullptr);
    // A surface holding a picture file's pixels, named after the file.
    Surface LoadSurface(const std::string& path);
    // Surfaces of several files, in order, up to the first that failed, and that failure (null
    // when all loaded); the platform may decode them side by side.
    struct LoadedSurfaces {
        std::vector<Surface> surfaces;
        std::exception_ptr failure;
    };
    LoadedSurfaces LoadSurfaces(const std::vector<std::string>& paths);
    // Gives a surface its source colour key (exact black).
    void SetColorKey(Surface& surface);
    // A plain off-screen surface.
    Surface MakeSurface(const std::string& name, int width, int height);
    // Draws a picture over the whole of a surface (the between-scenes picture).
    void DrawPicture(Surface& dst, const Surface& picture);

private:
    void CreateObjects();
    // The parts of the back buffer a draw of these sources onto dstRect writes (see DrawHistory).
    // Kept to `window` when given: the rest of dstRect is someone else's.
    const std::vector<Rect>& PartsToDraw(Rect dstRect, uint32_t kind, const DrawHistory::Source* sources, int count,
                                         const Rect* window = nullptr);
    // The back-buffer half of BltOver with a layer between, once every blit is reported.
    void BltOverWithLayer(Rect dstRect, const Surface& under, Rect underRect, const Surface& over, Rect overRect,
                          const Layer& between);
    // Kinds of draw of their own, neither a plain nor a keyed blit of their rectangle: a figure
    // over its backdrop, the same with a layer between, and the pieces of that layer outside the
    // figure's rectangle (one bit a piece).
    static constexpr uint32_t FigureOverBackdrop = bltflags::Keyed | 1u;
    static constexpr uint32_t WithLayerBetween = 2u;
    static constexpr uint32_t OutsidePiece = 0x100u;
    // Notes that a part the history planned is drawn: shown by the next present, and no write
    // behind the history's back.
    void Drew(const Rect& part);
    // Notes a write of the back buffer the history did not plan.
    void Written(Rect dstRect);

    process::Process& saver_;
    Blitter blitter_;
    Surface backBuffer_;
    DirtyRegion dirty_;
    DrawHistory history_;
    bool redrawOnlyChanges_ = true;
    uint64_t knownStamp_ = 0;  // the back buffer's stamp after the last write we saw
    std::vector<Rect> whole_;
};

}  // namespace vorka::display
