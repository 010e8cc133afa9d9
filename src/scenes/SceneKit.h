// What a scene sees of the program, and all it sees: the directories of its files, the shared
// page lists, sheets and pages to load, drawing in design pixels, random draws and the sound
// switches. A scene's script is written with it alone, so that it reads like its script and never
// reaches into the rest of the process. The kit keeps what the scenes share for as long as it
// lives: the director keeps one for the whole process.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "display/Blit.h"
#include "display/Scaling.h"
#include "display/Surface.h"
#include "platform/Platform.h"
#include "scenes/Scene.h"

namespace vorka::process {
class Process;
}

namespace vorka::scenes {

using platform::Rect;

class Kit {
public:
    explicit Kit(process::Process& saver) : saver_(saver) {}
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    // The saver's own files and the sibling's (ending with the separator; the sibling's may be empty).
    const std::string& SaverDir() const;
    const std::string& V1Dir() const;
    // The page lists the scenes share.
    PageLists& Pages();

    // ScaleX and ScaleY for a design size.
    void SetDesignSize(int width, int height);

    // A picture file of a directory as a surface: dir + name, nothing between.
    display::Surface LoadSheet(const std::string& dir, const std::string& name);
    // The same with colour key 0: keyed draws leave out its exact black.
    display::Surface LoadKeyedSheet(const std::string& dir, const std::string& name);
    // A plain off-screen surface of screen pixels.
    display::Surface MakeSurface(const std::string& name, int width, int height);
    // The sky of scene 1 as the director took it, once a run; empty before that.
    std::optional<display::Surface>& SkySnapshot();
    // Loads page files first..last (prefix + number + extension) into consecutive slots of a page
    // list from `firstSlot` on, delivering pending events after each when `deliverEvents`.
    template <size_t N>
    void LoadPages(std::array<std::optional<display::Surface>, N>& slots, int firstSlot, const std::string& dir,
                   const std::string& prefix, int first, int last, bool deliverEvents,
                   const std::string& extension = ".gif");

    // One cell, (column * w, row * h, w, h) of a sheet, to a destination in design pixels.
    void DrawCell(const display::Surface& sheet, int column, int row, int cellW, int cellH, Rect designDst,
                  uint32_t flags = display::bltflags::Plain);
    // A source rectangle of a sheet to a destination in design pixels.
    void DrawRect(const display::Surface& sheet, Rect src, Rect designDst, uint32_t flags = display::bltflags::Plain);
    // A plain layer drawn between a backdrop and its figure, on a design rectangle of its own.
    struct Between {
        const display::Surface& sheet;
        Rect src;
        Rect designDst;
    };
    // A figure over its backdrop on one design rectangle: the backdrop's part plain, the layer
    // between when given, then the figure's keyed, drawn as one.
    void DrawOverBackdrop(const display::Surface& backdrop, Rect backdropSrc, const display::Surface& sheet, Rect src,
                          Rect designDst, const Between* between = nullptr);

    // The current scale: screen pixels per design pixel.
    float ScaleX() const;
    float ScaleY() const;
    // A source rectangle of a sheet to a destination in screen pixels.
    void DrawRectOnScreen(const display::Surface& sheet, Rect src, Rect screenDst,
                          uint32_t flags = display::bltflags::Plain);
    // Saving and restoring what lies under a sprite, in screen pixels: the back buffer's rectangle
    // into a surface at (0, 0), and a surface's rectangle back to (x, y) at the same size.
    void SaveUnder(display::Surface& into, Rect screenSrc);
    void RestoreUnder(const display::Surface& from, Rect src, int screenX, int screenY);
    // A plain, unscaled copy between surfaces of their own pixels (the background's paste hook).
    void Paste(display::Surface& dst, int x, int y, const display::Surface& src, Rect srcRect);

    // RandInteger, recorded as the last routine.
    int16_t Rand(int lo, int hi);
    // What an error report shows of where the scene was.
    void Routine(const char* name);
    void Progress(int32_t number);
    // Waits without delivering events; delivers pending window events.
    void Pause(uint32_t ms);
    void DeliverEvents();

    // The sibling's waves: base name, opened from the sibling's directory with that many voices.
    void OpenSound(const std::string& base, int16_t buffers);
    void PlayOnce(const std::string& base);
    void StopSound(const std::string& base);
    void ReleaseSound(const std::string& base);
    // The scene's looping background: opened and started, or stopped and released, only when
    // background noise is on.
    void StartBackground(const std::string& base);
    void StopBackground(const std::string& base);

    // The sound switches of the settings record.
    bool SoundEnabled() const;
    bool SoundEffects() const;
    bool BackgroundNoise() const;
    bool Thunder() const;

private:
    process::Process& saver_;
    PageLists pages_;
    std::optional<display::Surface> skySnapshot_;
};

// A divider counter that fires at n: one more; when it reaches n it starts over and the actor
// steps. A counter that starts below zero waits that many more ticks the first time.
inline bool StepDivider(int16_t& counter, int n) {
    counter = static_cast<int16_t>(counter + 1);
    if (counter != n) return false;
    counter = 0;
    return true;
}

// The next frame of a loop over 0..last.
inline int16_t NextInLoop(int16_t frame, int last) {
    return static_cast<int16_t>(frame + 1 > last ? 0 : frame + 1);
}

// The branch points the two large shooting figures share: the loops 0-4, 13-17 and 38-42, the runs
// between them and the shooting frames. `v` is the frame after the step's advance; the row for it
// may set the frame and the double-speed flag. False when none of these rows is v's.
bool ShooterBranch(Kit& kit, int v, int16_t& frame, bool& fast);

// A page of a sheet spread over several files: prefix + page number + extension.
std::string PageFile(const std::string& prefix, int page, const std::string& extension);
void ReleaseSlots(std::optional<display::Surface>* slots, int first, int last);

// The surface in a page list slot or a scene's sheet; one that holds nothing (a tick without its
// set-up) is error 91.
const display::Surface& Page(const std::optional<display::Surface>& slot);
display::Surface& Page(std::optional<display::Surface>& slot);

}  // namespace vorka::scenes
