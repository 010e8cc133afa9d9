#include "scenes/SceneKit.h"

#include "display/DisplayEngine.h"
#include "display/RandInteger.h"
#include "scenes/Scene.h"
#include "shell/Saver.h"

namespace vorka::scenes {

const std::string& Kit::SaverDir() const { return saver_.settings.SaverDir; }
const std::string& Kit::V1Dir() const { return saver_.settings.V1Dir; }
PageLists& Kit::Pages() { return saver_.director.Pages; }
bool Kit::SoundEffects() const { return saver_.settings.SoundEffects != 0; }
bool Kit::BackgroundNoise() const { return saver_.settings.BackgroundNoise != 0; }
bool Kit::Thunder() const { return saver_.settings.Thunder != 0; }

void Kit::SetDesignSize(int width, int height) {
    display::DisplayEngine& d = saver_.display();
    d.ScaleX = display::ScaleFactor(saver_.run.ScreenWidth, width);
    d.ScaleY = display::ScaleFactor(saver_.run.ScreenHeight, height);
}

display::Surface Kit::LoadSheet(const std::string& dir, const std::string& name) {
    return saver_.display().LoadSurface(dir + name);
}

std::string PageFile(const std::string& prefix, int page, const std::string& extension) {
    return prefix + std::to_string(page) + extension;
}

template <size_t N>
void Kit::LoadPages(std::array<std::optional<display::Surface>, N>& slots, int firstSlot, const std::string& dir,
                    const std::string& prefix, int first, int last, bool deliverEvents) {
    for (int page = first; page <= last; ++page) {
        slots.at(static_cast<size_t>(firstSlot + page - first)) = LoadSheet(dir, PageFile(prefix, page, ".gif"));
        if (deliverEvents) saver_.DoEvents();
    }
}
template void Kit::LoadPages<30>(std::array<std::optional<display::Surface>, 30>&, int, const std::string&,
                                 const std::string&, int, int, bool);
template void Kit::LoadPages<12>(std::array<std::optional<display::Surface>, 12>&, int, const std::string&,
                                 const std::string&, int, int, bool);

void ReleaseSlots(std::optional<display::Surface>* slots, int first, int last) {
    for (int i = first; i <= last; ++i) slots[i].reset();
}

void Kit::DrawRect(const display::Surface& sheet, Rect src, Rect designDst, uint32_t flags) {
    display::DisplayEngine& d = saver_.display();
    d.Blt(d.backBuffer(), display::ScaleRect(designDst, d.ScaleX, d.ScaleY), sheet, src, flags);
}

void Kit::DrawCell(const display::Surface& sheet, int column, int row, int cellW, int cellH, Rect designDst,
                   uint32_t flags) {
    DrawRect(sheet, display::CellRect(column, row, cellW, cellH), designDst, flags);
}

int16_t Kit::Rand(int lo, int hi) {
    saver_.run.LastRoutine = "RandInteger";
    return display::RandInteger(saver_.platform.random(), lo, hi);
}

const display::Surface& Page(const std::optional<display::Surface>& slot) {
    if (!slot) throw RuntimeError(err::ObjectVariableNotSet);
    return *slot;
}

}  // namespace vorka::scenes
