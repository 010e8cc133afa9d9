// What the scene scripts are written with: loading sheets and pages, scaling, cell blits and the
// random draws, so that each scene reads like its script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/Blit.h"
#include "display/Scaling.h"
#include "display/Surface.h"
#include "platform/Platform.h"

namespace vorka::shell {
class Saver;
}

namespace vorka::scenes {

using platform::Rect;

// ScaleX and ScaleY for a design size.
void SetDesignSize(shell::Saver& saver, int width, int height);

// A picture file of a directory as a surface: dir + name, nothing between.
display::Surface LoadSheet(shell::Saver& saver, const std::string& dir, const std::string& name);
// A page of a sheet spread over several files: dir + prefix + page number + extension.
std::string PageFile(const std::string& prefix, int page, const std::string& extension);
// Loads page files first..last into consecutive slots of a page list from `firstSlot` on,
// delivering pending events after each when `deliverEvents`.
template <size_t N>
void LoadPages(shell::Saver& saver, std::array<std::optional<display::Surface>, N>& slots, int firstSlot,
               const std::string& dir, const std::string& prefix, int first, int last, bool deliverEvents);
void ReleaseSlots(std::optional<display::Surface>* slots, int first, int last);

// One cell, (column * w, row * h, w, h) of a sheet, to a destination in design pixels.
void DrawCell(shell::Saver& saver, const display::Surface& sheet, int column, int row, int cellW, int cellH,
              Rect designDst, uint32_t flags = display::bltflags::Plain);
// A source rectangle of a sheet to a destination in design pixels.
void DrawRect(shell::Saver& saver, const display::Surface& sheet, Rect src, Rect designDst,
              uint32_t flags = display::bltflags::Plain);

// RandInteger, recorded as the last routine.
int16_t Rand(shell::Saver& saver, int lo, int hi);

// The surface in a page list slot or a scene's sheet; one that holds nothing (a tick without its
// set-up) is error 91.
const display::Surface& Page(const std::optional<display::Surface>& slot);

}  // namespace vorka::scenes
