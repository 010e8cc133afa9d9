/*
 * Composes pictures on a back buffer and presents its changed parts to the saver window.
 * InitSurfaces must come first, since it makes the buffer; draws then land on it until
 * UpdatePrimary presents them. A planned draw is reported with retries, asks PartsToDraw what
 * needs writing, draws those parts and hands each to Drew. The draw history, the dirty region and
 * the known stamp have to stay in step: a write missing from the history can leave old pixels
 * standing, and one missing from the dirty region is not presented. Draws onto other surfaces
 * bypass the history and the dirty region.
 */
#include "display/DisplayEngine.h"

#include "display/RectMath.h"
#include "display/Scaling.h"
#include "process/BuildInfo.h"
#include "process/ErrorPolicy.h"

namespace vorka::display {

namespace {
using platform::CR;

// Splits at whichever separator comes last, so "a/b\c.bmp" gives "c.bmp"; a path without one comes
// back whole.
std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Picks the text by error number. The missing-file text carries no number or description; the
// other two do, for the user to pass on.
std::string InitSurfacesMessage(const RuntimeError& e) {
    using namespace process;
    const std::string number = std::to_string(e.number());
    if (e.number() == err::FileNotFound) {
        return "Could not find a bitmap file. It's possible the files in the screen saver's directory have been "
               "deleted or corrupted. Please re-install this product.";
    }
    if (e.number() == err::AutomationError) {
        return std::string("General Error:") + CR +
               "This error is usually caused by an outdated copy of OLEAUT32.DLL in your system. This is a rare "
               "problem because the installer should update it automatically. If you get this error, please "
               "uninstall the screen saver using the Win95 Control Panel ADD/REMOVE PROGRAMS icon, and reinstall the "
               "screen saver. If the problem persists, please contact me at: " +
               SupportAddress + CR + CR + "General Error" + CR + "Error Number: " + number + CR + e.description() +
               " in InitSurfaces sub.";
    }
    return std::string("A General Error has occured:") + CR +
           "This could be caused by an outdated video driver. You can find the latest drivers at " + DriverSite +
           ". If you're certain you have the latest driver as well as DirectX 2 (or higher) installed, please copy "
           "down the following and report, via e-mail, to " +
           SupportAddress + ":" + CR + CR + "Version: " + VersionText() + CR + "DirectDraw Error" + CR +
           "Error Number: " + number + CR + e.description() + " in InitSurfaces sub." + CR + CR +
           "You can also find the latest updates and info at: " + UpdatesPage;
}
}  // namespace

// Keeps a reference to the saver, which must outlive the engine. The back buffer has no usable
// size until CreateObjects runs.
DisplayEngine::DisplayEngine(process::Process& saver) : saver_(saver), blitter_(saver.platform.probe()) {}

void DisplayEngine::CreateObjects() {
    // The primary is the saver window itself; the back buffer is ours.
    const int w = saver_.run.ScreenWidth, h = saver_.run.ScreenHeight;
    // MakeSurface reports the creation to the probe, so it runs even when the platform's own frame
    // memory replaces the surface just below.
    backBuffer_ = MakeSurface("back buffer", w, h);
    if (auto memory = saver_.platform.windows().frameMemory(w, h))
        backBuffer_ = Surface::over("back buffer", w, h, std::move(memory));
    // Remembered draws describe the former buffer's pixels. The stamp and the full invalidation
    // follow the final choice of surface because both are read from it.
    history_.clear();
    knownStamp_ = backBuffer_.stamp();
    InvalidateAll();
}

// The order matters: the back buffer has to exist before firstPicture draws on it, and the window
// is loaded before it is shown. A RuntimeError from any of these steps ends in the message and
// EndRun(1); other exception types pass through.
void DisplayEngine::InitSurfaces(const std::function<void()>& firstPicture) {
    process::Process& s = saver_;
    s.run.LastRoutine = "InitSurfaces";
    BaseScaleX = ScaleFactor(s.run.ScreenWidth, 512);
    BaseScaleY = ScaleFactor(s.run.ScreenHeight, 384);
    try {
        s.saverWindow().load();
        CreateObjects();
        s.saverWindow().show();
        s.DoEvents();
        firstPicture();
    } catch (const RuntimeError& e) {
        // The splash may be loaded already; it must not stay on top of the message.
        for (forms::Form* f : std::vector<forms::Form*>(s.app.loadedForms()))
            if (f != &s.saverWindow()) f->unload();
        s.ShowMouse();
        s.GeneralErrorBox(InitSurfacesMessage(e));
        s.EndRun(1);
    }
}

// Retries for as long as the surface is busy. A lost surface returns at once, with the dirty
// rectangles kept and the scene timer left as it was; other errors go to FatalError.
void DisplayEngine::UpdatePrimary() {
    process::Process& s = saver_;
    for (;;) {
        try {
            // Only what changed is shown; what a failed present did not show stays to be shown by
            // the next one.
            s.platform.windows().present(s.saverWindow(), backBuffer_.view(), s.run.OffsetX, s.run.OffsetY,
                                         dirty_.rects());
            // Reached only when present did not throw, so a failed attempt loses no rectangles.
            dirty_.clear();
            break;
        } catch (const RuntimeError& e) {
            if (e.number() == err::SurfaceLost) return;  // the next present tries again
            if (e.number() != err::SurfaceBusy) process::FatalError(s, process::ErrorPlace::UpdatePrimary, e);
            process::WaitWhileBusy(s);
        }
    }
    s.sceneTimer().setEnabled(true);
}

// The result refers to whole_ or to the history's own list, and the next call overwrites it:
// finish looping over it before planning another draw. The history counts the returned parts as
// drawn, so the caller must draw each one and pass it to Drew.
const std::vector<Rect>& DisplayEngine::PartsToDraw(Rect dstRect, uint32_t kind, const DrawHistory::Source* sources,
                                                  int count, const Rect* window) {
    const Rect bounds = window ? *window : backBuffer_.bounds();
    // Pixels written behind our back may be anywhere.
    if (backBuffer_.stamp() != knownStamp_) history_.clear();
    // The history plans only draws whose sources are all other surfaces. A draw that reads the
    // back buffer may change its own source, so it is done whole.
    bool fromElsewhere = redrawOnlyChanges_;
    for (int i = 0; i < count; ++i) fromElsewhere = fromElsewhere && sources[i].surface != &backBuffer_;
    if (fromElsewhere) return history_.plan(dstRect, kind, sources, count, bounds);
    whole_.assign(1, Clip(dstRect, bounds));
    // This draw is not remembered, so the remembered draws it overlaps are marked stale there and
    // will repaint those pixels when repeated.
    Written(whole_[0]);
    return whole_;
}

// Call after the pixels are written. The stamp read here takes in that write; read earlier, it
// would differ at the next PartsToDraw and the whole history would be dropped.
void DisplayEngine::Drew(const Rect& part) {
    dirty_.add(part, backBuffer_.bounds());
    knownStamp_ = backBuffer_.stamp();
}

// Leaves knownStamp_ alone; the callers update it once their pixels are written.
void DisplayEngine::Written(Rect dstRect) {
    history_.written(dstRect);
    dirty_.add(dstRect, backBuffer_.bounds());
}

void DisplayEngine::Blt(Surface& dst, Rect dstRect, const Surface& src, Rect srcRect, uint32_t flags) {
    if (&dst != &backBuffer_) {
        process::RetryWhileBusy(saver_, [&] { blitter_.blt(dst, dstRect, src, srcRect, flags); });
        return;
    }
    // Reporting is the step that may be retried or fail, and it comes before planning because the
    // plan updates the history as if the draw were done. A failure after planning would leave the
    // history believing in pixels nobody wrote.
    process::RetryWhileBusy(saver_, [&] { blitter_.reportBlt(dst, dstRect, src, srcRect, flags); });
    if (srcRect.w <= 0 || srcRect.h <= 0) return;
    const DrawHistory::Source source{&src, srcRect};
    for (const Rect& part : PartsToDraw(dstRect, flags, &source, 1)) {
        // Source and destination stay whole and only the part limits the writing, so a stretched
        // picture samples the same source pixels as in a full draw.
        blitter_.drawBlt(dst, dstRect, src, srcRect, flags, &part);
        Drew(part);
    }
}

// Reports all steps first, then picks a way to draw: directly for another surface without a layer,
// in turn for another surface with one or for a layer without a backdrop, and otherwise in parts
// planned by the history.
void DisplayEngine::BltOver(Surface& dst, Rect dstRect, const Surface& under, Rect underRect, const Surface& over,
                            Rect overRect, const Layer* between) {
    const bool onBack = &dst == &backBuffer_;
    struct Step {
        Rect to;
        const Surface* src;
        Rect from;
        uint32_t flags;
    };
    Step steps[3];
    int count = 0;
    steps[count++] = {dstRect, &under, underRect, bltflags::Plain};
    if (between) steps[count++] = {between->dstRect, between->surface, between->srcRect, bltflags::Plain};
    steps[count++] = {dstRect, &over, overRect, bltflags::Keyed};
    // The first steps drawn whole, one after the other.
    auto drawInTurn = [&](int first) {
        for (int i = 0; i < first; ++i) {
            const Step& step = steps[i];
            blitter_.drawBlt(dst, step.to, *step.src, step.from, step.flags);
            // An empty source rectangle draws nothing, so there is no write to note.
            if (onBack && step.from.w > 0 && step.from.h > 0) Written(step.to);
        }
        knownStamp_ = backBuffer_.stamp();
    };
    // If step i fails, the steps before it are still drawn: when the figure of three steps fails,
    // backdrop and layer are on the surface and the error goes on to the caller.
    for (int i = 0; i < count; ++i) {
        try {
            const Step& step = steps[i];
            process::RetryWhileBusy(saver_, [&] { blitter_.reportBlt(dst, step.to, *step.src, step.from, step.flags); });
        } catch (...) {
            // The blits reported before went through; this one did not.
            drawInTurn(i);
            throw;
        }
    }
    const bool backdrop = underRect.w > 0 && underRect.h > 0;
    if (!onBack && !between) {
        blitter_.drawOver(dst, dstRect, under, underRect, over, overRect);
        return;
    }
    if (!onBack || (between && !backdrop)) {
        drawInTurn(count);
        return;
    }
    // The tests above leave only the back buffer with a backdrop present, which BltOverWithLayer
    // relies on.
    if (between) {
        BltOverWithLayer(dstRect, under, underRect, over, overRect, *between);
        return;
    }
    // A kind of its own: neither a plain nor a keyed blit of the rectangle. Without a backdrop
    // only the figure draws anything.
    if (!backdrop && (overRect.w <= 0 || overRect.h <= 0)) return;
    const DrawHistory::Source sources[2] = {{&under, underRect}, {&over, overRect}};
    // Without a backdrop the figure is planned alone, from sources + 1, under the same kind as a
    // keyed Blt, so both share one remembered draw for the same rectangle.
    for (const Rect& part : backdrop ? PartsToDraw(dstRect, FigureOverBackdrop, sources, 2)
                                     : PartsToDraw(dstRect, bltflags::Keyed, sources + 1, 1)) {
        blitter_.drawOver(backBuffer_, dstRect, under, underRect, over, overRect, &part);
        Drew(part);
    }
}

// Draws the layer's overhang first, then the figure's rectangle. The two areas do not overlap, so
// neither makes the other stale.
void DisplayEngine::BltOverWithLayer(Rect dstRect, const Surface& under, Rect underRect, const Surface& over,
                                     Rect overRect, const Layer& between) {
    const Surface& layer = *between.surface;
    // What of the layer lies outside the figure's rectangle is drawn as plain draws of their own,
    // one a piece, each kept to its piece.
    const DrawHistory::Source alone{&layer, between.srcRect};
    uint32_t piece = OutsidePiece;
    for (const Rect& outside : Subtract(between.dstRect, dstRect)) {
        // The window replaces the back buffer's bounds in PartsToDraw, so it has to be clipped to
        // them here.
        const Rect window = Clip(outside, backBuffer_.bounds());
        for (const Rect& part : PartsToDraw(between.dstRect, bltflags::Plain | piece, &alone, 1, &window)) {
            blitter_.drawBlt(backBuffer_, between.dstRect, layer, between.srcRect, bltflags::Plain, &part);
            Drew(part);
        }
        // The history finds a draw by rectangle and kind, and all pieces share the layer's
        // rectangle. A layer sticking out left and right of the figure gets 0x100 and 0x200; with
        // one bit for both, the right piece would be taken for a repeat of the left.
        piece <<= 1;
    }
    // Inside it, backdrop, layer and figure are one draw, so that redrawing one does not make the
    // others' pixels stale.
    const DrawHistory::Source sources[3] = {
        {&under, underRect}, {&over, overRect}, {&layer, between.srcRect, between.dstRect}};
    // The layer stands last in sources because plan expects those without a rectangle of their own
    // first; with the layer in front, it would give up comparing and draw everything.
    for (const Rect& part : PartsToDraw(dstRect, FigureOverBackdrop | WithLayerBetween, sources, 3)) {
        // With a part spanning columns 0 to 100 and the layer 30 to 50, backdrop and figure are
        // drawn on 0 to 30 and 50 to 100, then layer and figure on 30 to 50.
        const Rect shared = Clip(part, between.dstRect);
        if (Empty(shared)) {
            blitter_.drawOver(backBuffer_, dstRect, under, underRect, over, overRect, &part);
        } else {
            // Where the layer lies, it hides the backdrop whole: only the layer and the figure
            // over it are drawn there.
            for (const Rect& backdropOnly : Subtract(part, shared))
                blitter_.drawOver(backBuffer_, dstRect, under, underRect, over, overRect, &backdropOnly);
            blitter_.drawBlt(backBuffer_, between.dstRect, layer, between.srcRect, bltflags::Plain, &shared);
            blitter_.drawBlt(backBuffer_, dstRect, over, overRect, bltflags::Keyed, &shared);
        }
        Drew(part);
    }
}

// Copies without stretching, so the written area has the source's size. The history does not plan
// it: each call writes everything and makes overlapped draws stale.
void DisplayEngine::BltFast(Surface& dst, int x, int y, const Surface& src, Rect srcRect) {
    process::RetryWhileBusy(saver_, [&] { blitter_.bltFast(dst, x, y, src, srcRect, bltflags::FastWait); });
    if (&dst != &backBuffer_) return;
    Written({x, y, srcRect.w, srcRect.h});
    knownStamp_ = backBuffer_.stamp();
}

Surface DisplayEngine::LoadSurface(const std::string& path) {
    return Surface::fromPicture(FileName(path), saver_.platform.pictures().load(path));
}

// Relies on pictures[i] belonging to paths[i]. If turning a picture into a surface throws, that
// error replaces the batch's own, and the surfaces made before it are still returned.
DisplayEngine::LoadedSurfaces DisplayEngine::LoadSurfaces(const std::vector<std::string>& paths) {
    platform::PictureBatch batch = saver_.platform.pictures().loadAll(paths);
    LoadedSurfaces loaded;
    loaded.failure = batch.failure;
    for (size_t i = 0; i < batch.pictures.size(); ++i) {
        try {
            loaded.surfaces.push_back(Surface::fromPicture(FileName(paths[i]), std::move(batch.pictures[i])));
        } catch (...) {
            loaded.failure = std::current_exception();
            break;
        }
    }
    return loaded;
}

void DisplayEngine::SetColorKey(Surface& surface) { blitter_.setColorKey(surface); }

// The creation is reported before the surface is built, so if the report throws, no surface
// results.
Surface DisplayEngine::MakeSurface(const std::string& name, int width, int height) {
    platform::BlitRecord record;
    record.op = platform::BlitRecord::Op::CreateSurface;
    record.destination = name;
    record.dst = {0, 0, width, height};
    saver_.platform.probe().surfaceOperation(record);
    return Surface(name, width, height);
}

// Stretches the picture to fill the surface. Going through Blt means that on the back buffer it is
// planned and marked for presenting like other draws.
void DisplayEngine::DrawPicture(Surface& dst, const Surface& picture) {
    Blt(dst, {0, 0, dst.width(), dst.height()}, picture, {0, 0, picture.width(), picture.height()}, bltflags::Plain);
}

}  // namespace vorka::display
