/*
 * Passes a scene's requests on to the display, sounds, settings and run record of one process; the
 * kit itself keeps just the page lists and the sky snapshot. SetDesignSize stores a scale in the
 * display engine, and the design-pixel draws read it at each call, so a scene sets its size before
 * it draws. Sheets are kept in optional slots, and Page turns an empty one into an error before a
 * draw can use it. ShooterBranch holds script rather than plumbing: it redirects a frame number by
 * random draws made through the kit.
 */
#include "scenes/SceneKit.h"

#include "display/DisplayEngine.h"
#include "display/RandInteger.h"
#include "process/Process.h"
#include "scenes/Scene.h"
#include "sound/Sound.h"

namespace vorka::scenes {

const std::string& Kit::SaverDir() const { return saver_.settings.SaverDir; }
const std::string& Kit::V1Dir() const { return saver_.settings.V1Dir; }
PageLists& Kit::Pages() { return pages_; }
bool Kit::SoundEnabled() const { return saver_.settings.SoundEnabled != 0; }
bool Kit::SoundEffects() const { return saver_.settings.SoundEffects != 0; }
bool Kit::BackgroundNoise() const { return saver_.settings.BackgroundNoise != 0; }
bool Kit::Thunder() const { return saver_.settings.Thunder != 0; }

// The scale stays in force until the next call. A design width of 512 on a screen 1024 wide gives
// two screen pixels per design pixel.
void Kit::SetDesignSize(int width, int height) {
    display::DisplayEngine& d = saver_.display();
    d.ScaleX = display::ScaleFactor(saver_.run.ScreenWidth, width);
    d.ScaleY = display::ScaleFactor(saver_.run.ScreenHeight, height);
}

display::Surface Kit::LoadSheet(const std::string& dir, const std::string& name) {
    return saver_.display().LoadSurface(dir + name);
}

display::Surface Kit::LoadKeyedSheet(const std::string& dir, const std::string& name) {
    display::Surface s = LoadSheet(dir, name);
    saver_.display().SetColorKey(s);
    return s;
}

display::Surface Kit::MakeSurface(const std::string& name, int width, int height) {
    return saver_.display().MakeSurface(name, width, height);
}

std::optional<display::Surface>& Kit::SkySnapshot() { return skySnapshot_; }

float Kit::ScaleX() const { return saver_.display().ScaleX; }
float Kit::ScaleY() const { return saver_.display().ScaleY; }

void Kit::DrawRectOnScreen(const display::Surface& sheet, Rect src, Rect screenDst, uint32_t flags) {
    display::DisplayEngine& d = saver_.display();
    d.Blt(d.backBuffer(), screenDst, sheet, src, flags);
}

void Kit::SaveUnder(display::Surface& into, Rect screenSrc) {
    saver_.display().Blt(into, {0, 0, screenSrc.w, screenSrc.h}, saver_.display().backBuffer(), screenSrc,
                         display::bltflags::Plain);
}

// The target takes its size from src, so nothing is stretched. To undo a SaveUnder of {x, y, w,
// h}, pass {0, 0, w, h} and the same x and y.
void Kit::RestoreUnder(const display::Surface& from, Rect src, int screenX, int screenY) {
    DrawRectOnScreen(from, src, {screenX, screenY, src.w, src.h});
}

void Kit::Paste(display::Surface& dst, int x, int y, const display::Surface& src, Rect srcRect) {
    saver_.display().Blt(dst, {x, y, srcRect.w, srcRect.h}, src, srcRect, display::bltflags::Plain);
}

void Kit::Routine(const char* name) { saver_.run.LastRoutine = name; }
void Kit::Progress(int32_t number) { saver_.run.ProgressNumber = number; }
void Kit::Pause(uint32_t ms) { saver_.Sleep(ms); }
void Kit::DeliverEvents() { saver_.DoEvents(); }

void Kit::OpenSound(const std::string& base, int16_t buffers) {
    sound::Named(saver_, base).OpenSound(base, buffers, 1);
}
void Kit::PlayOnce(const std::string& base) { sound::Named(saver_, base).Play(0); }
void Kit::StopSound(const std::string& base) { sound::Named(saver_, base).StopBuffer(); }
void Kit::ReleaseSound(const std::string& base) { sound::Named(saver_, base).Release(); }

void Kit::StartBackground(const std::string& base) {
    if (!BackgroundNoise()) return;
    OpenSound(base, 1);
    // 1 asks for the looping play, where PlayOnce passes 0.
    sound::Named(saver_, base).Play(1);
}

void Kit::StopBackground(const std::string& base) {
    if (!BackgroundNoise()) return;
    // Stopped first, while the sound is still open.
    StopSound(base);
    ReleaseSound(base);
}

// The number is not padded: "sc16a_", 3 and ".gif" give "sc16a_3.gif".
std::string PageFile(const std::string& prefix, int page, const std::string& extension) {
    return prefix + std::to_string(page) + extension;
}

template <size_t N>
void Kit::LoadPages(std::array<std::optional<display::Surface>, N>& slots, int firstSlot, const std::string& dir,
                    const std::string& prefix, int first, int last, bool deliverEvents,
                    const std::string& extension) {
    // Decoded together (side by side where the platform can), then put in place one by one as if
    // loaded one after the other: the pages before a failing one are in their slots when it raises.
    std::vector<std::string> paths;
    for (int page = first; page <= last; ++page) paths.push_back(dir + PageFile(prefix, page, extension));
    display::DisplayEngine::LoadedSurfaces loaded = saver_.display().LoadSurfaces(paths);
    for (size_t i = 0; i < loaded.surfaces.size(); ++i) {
        // Slots count from firstSlot, not from the page number: pages 5 to 7 with firstSlot 0 fill
        // slots 0 to 2. The checked at() throws if the range runs past the list.
        slots.at(static_cast<size_t>(firstSlot) + i) = std::move(loaded.surfaces[i]);
        if (deliverEvents) saver_.DoEvents();
    }
    if (loaded.failure) std::rethrow_exception(loaded.failure);
}
// The template's body is in this source file, so other files can link only against the list sizes
// instantiated here; a list of another size needs its own line.
template void Kit::LoadPages<30>(std::array<std::optional<display::Surface>, 30>&, int, const std::string&,
                                 const std::string&, int, int, bool, const std::string&);
template void Kit::LoadPages<12>(std::array<std::optional<display::Surface>, 12>&, int, const std::string&,
                                 const std::string&, int, int, bool, const std::string&);

// Both ends are included, and resetting an empty slot does nothing, so a scene may name a wider
// range than it loaded. The bare pointer carries no size: the caller must keep last inside the
// list.
void ReleaseSlots(std::optional<display::Surface>* slots, int first, int last) {
    for (int i = first; i <= last; ++i) slots[i].reset();
}

void Kit::DrawRect(const display::Surface& sheet, Rect src, Rect designDst, uint32_t flags) {
    display::DisplayEngine& d = saver_.display();
    d.Blt(d.backBuffer(), display::ScaleRect(designDst, d.ScaleX, d.ScaleY), sheet, src, flags);
}

void Kit::DrawOverBackdrop(const display::Surface& backdrop, Rect backdropSrc, const display::Surface& sheet, Rect src,
                           Rect designDst, const Between* between) {
    display::DisplayEngine& d = saver_.display();
    // The layer points at the caller's sheet without owning it, and its rectangle is scaled
    // separately from the figure's. The empty layer merely fills the other arm; BltOver gets a
    // null pointer then.
    const display::DisplayEngine::Layer layer =
        between ? display::DisplayEngine::Layer{&between->sheet, between->src,
                                                display::ScaleRect(between->designDst, d.ScaleX, d.ScaleY)}
                : display::DisplayEngine::Layer{};
    d.BltOver(d.backBuffer(), display::ScaleRect(designDst, d.ScaleX, d.ScaleY), backdrop, backdropSrc, sheet, src,
              between ? &layer : nullptr);
}

void Kit::DrawCell(const display::Surface& sheet, int column, int row, int cellW, int cellH, Rect designDst,
                   uint32_t flags) {
    DrawRect(sheet, display::CellRect(column, row, cellW, cellH), designDst, flags);
}

int16_t Kit::Rand(int lo, int hi) {
    // Set before the draw, and it replaces the name a scene gave through Routine; a scene that
    // wants its own name recorded after a draw has to set it again.
    saver_.run.LastRoutine = "RandInteger";
    return display::RandInteger(saver_.platform.random(), lo, hi);
}

// The rows are chosen by v, which stays fixed while frame is rewritten, so one call applies one
// row at most even if the new frame belongs to another.
bool ShooterBranch(Kit& kit, int v, int16_t& frame, bool& fast) {
    if (v <= 5) {
        // Closes the loop: v = 5 goes back to 0 unless a draw below sends it elsewhere.
        if (frame > 4) frame = 0;
        if (kit.Rand(1, 10) == 2) frame = 5, fast = true;
        // Drawn whether or not the line above hit; if both hit, this frame replaces the earlier
        // one.
        if (kit.Rand(1, 10) == 2) frame = 34;
    } else if (v >= 13 && v <= 18) {
        fast = false;
        if (frame > 17) frame = 13;
        // From 24 at two frames a step the figure passes 26, 28, 30 and 32 and lands on 34, which
        // has a row of its own to end the fast run.
        if (kit.Rand(1, 10) == 2) frame = 24, fast = true;
        if (kit.Rand(1, 10) == 2) frame = 18;
    } else if (v == 19) {
        // Speeds up the run that starts at 18: from 19 it goes to 21 and 23, where single steps
        // resume, and then to the choice at 24.
        fast = true;
    } else if (v == 23) {
        fast = false;
    } else if (v == 24) {
        fast = false;
        // A draw of 1 or 2 plays the run from 18 again; 3 returns to the loop at 13.
        frame = kit.Rand(1, 3) < 3 ? 18 : 13;
    } else if (v == 34) {
        fast = false;
        frame = kit.Rand(1, 5) == 2 ? 34 : 0;
    } else if (v >= 38 && v <= 43) {
        if (frame > 42) frame = 38;
        if (kit.Rand(1, 10) == 2) frame = 43, fast = true;
        // A second draw picks between 51, which starts a run up to the choice at 57, and 57, which
        // skips that run.
        if (kit.Rand(1, 8) == 2) frame = kit.Rand(1, 2) == 2 ? 51 : 57;
    } else if (v == 57) {
        fast = false;
        frame = kit.Rand(1, 3) < 3 ? 51 : 38;
    } else if (v == 59) {
        frame = kit.Rand(1, 2) < 2 ? 57 : 38;
    } else {
        // Neither frame nor fast has been touched here, so the caller can go on with v under rules
        // of its own.
        return false;
    }
    return true;
}

const display::Surface& Page(const std::optional<display::Surface>& slot) {
    if (!slot) throw RuntimeError(err::ObjectVariableNotSet);
    return *slot;
}

// The same check for callers that change the surface. The reference points into the slot, so it
// must not be used after the slot is reset.
display::Surface& Page(std::optional<display::Surface>& slot) {
    if (!slot) throw RuntimeError(err::ObjectVariableNotSet);
    return *slot;
}

}  // namespace vorka::scenes
