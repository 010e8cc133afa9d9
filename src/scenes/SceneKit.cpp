#include "scenes/SceneKit.h"

#include "display/DisplayEngine.h"
#include "display/RandInteger.h"
#include "scenes/Scene.h"
#include "shell/Saver.h"

namespace vorka::scenes {

void SetDesignSize(shell::Saver& saver, int width, int height) {
    display::DisplayEngine& d = saver.display();
    d.ScaleX = display::ScaleFactor(saver.run.ScreenWidth, width);
    d.ScaleY = display::ScaleFactor(saver.run.ScreenHeight, height);
}

display::Surface LoadSheet(shell::Saver& saver, const std::string& dir, const std::string& name) {
    return saver.display().LoadSurface(dir + name);
}

std::string PageFile(const std::string& prefix, int page, const std::string& extension) {
    return prefix + std::to_string(page) + extension;
}

template <size_t N>
void LoadPages(shell::Saver& saver, std::array<std::optional<display::Surface>, N>& slots, int firstSlot,
               const std::string& dir, const std::string& prefix, int first, int last, bool deliverEvents) {
    for (int page = first; page <= last; ++page) {
        slots.at(static_cast<size_t>(firstSlot + page - first)) = LoadSheet(saver, dir, PageFile(prefix, page, ".gif"));
        if (deliverEvents) saver.DoEvents();
    }
}
template void LoadPages<30>(shell::Saver&, std::array<std::optional<display::Surface>, 30>&, int, const std::string&,
                            const std::string&, int, int, bool);
template void LoadPages<12>(shell::Saver&, std::array<std::optional<display::Surface>, 12>&, int, const std::string&,
                            const std::string&, int, int, bool);

void ReleaseSlots(std::optional<display::Surface>* slots, int first, int last) {
    for (int i = first; i <= last; ++i) slots[i].reset();
}

void DrawRect(shell::Saver& saver, const display::Surface& sheet, Rect src, Rect designDst, uint32_t flags) {
    display::DisplayEngine& d = saver.display();
    d.Blt(d.backBuffer(), display::ScaleRect(designDst, d.ScaleX, d.ScaleY), sheet, src, flags);
}

void DrawCell(shell::Saver& saver, const display::Surface& sheet, int column, int row, int cellW, int cellH,
              Rect designDst, uint32_t flags) {
    DrawRect(saver, sheet, display::CellRect(column, row, cellW, cellH), designDst, flags);
}

int16_t Rand(shell::Saver& saver, int lo, int hi) {
    saver.run.LastRoutine = "RandInteger";
    return display::RandInteger(saver.platform.random(), lo, hi);
}

const display::Surface& Page(const std::optional<display::Surface>& slot) {
    if (!slot) throw RuntimeError(err::ObjectVariableNotSet);
    return *slot;
}

}  // namespace vorka::scenes
