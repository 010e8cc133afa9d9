// What a scene sees of the program, and all it sees: the directories of its files, the shared
// page lists, sheets and pages to load, drawing in design pixels, random draws and the sound
// switches. A scene's script is written with it alone, so that it reads like its script and never
// reaches into the rest of the process.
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

namespace vorka::shell {
class Saver;
}

namespace vorka::scenes {

using platform::Rect;

class Kit {
public:
    explicit Kit(shell::Saver& saver) : saver_(saver) {}

    // The saver's own files and the sibling's (ending with the separator; the sibling's may be empty).
    const std::string& SaverDir() const;
    const std::string& V1Dir() const;
    // The page lists the scenes share.
    PageLists& Pages();

    // ScaleX and ScaleY for a design size.
    void SetDesignSize(int width, int height);

    // A picture file of a directory as a surface: dir + name, nothing between.
    display::Surface LoadSheet(const std::string& dir, const std::string& name);
    // Loads page files first..last into consecutive slots of a page list from `firstSlot` on,
    // delivering pending events after each when `deliverEvents`.
    template <size_t N>
    void LoadPages(std::array<std::optional<display::Surface>, N>& slots, int firstSlot, const std::string& dir,
                   const std::string& prefix, int first, int last, bool deliverEvents);

    // One cell, (column * w, row * h, w, h) of a sheet, to a destination in design pixels.
    void DrawCell(const display::Surface& sheet, int column, int row, int cellW, int cellH, Rect designDst,
                  uint32_t flags = display::bltflags::Plain);
    // A source rectangle of a sheet to a destination in design pixels.
    void DrawRect(const display::Surface& sheet, Rect src, Rect designDst, uint32_t flags = display::bltflags::Plain);

    // RandInteger, recorded as the last routine.
    int16_t Rand(int lo, int hi);

    // The sound switches of the settings record.
    bool SoundEffects() const;
    bool BackgroundNoise() const;
    bool Thunder() const;

private:
    shell::Saver& saver_;
};

// A page of a sheet spread over several files: prefix + page number + extension.
std::string PageFile(const std::string& prefix, int page, const std::string& extension);
void ReleaseSlots(std::optional<display::Surface>* slots, int first, int last);

// The surface in a page list slot or a scene's sheet; one that holds nothing (a tick without its
// set-up) is error 91.
const display::Surface& Page(const std::optional<display::Surface>& slot);

}  // namespace vorka::scenes
