// The dialogs' pictures: the stone behind their white labels, and the little torch that burns in
// the top-left corner of the settings dialog and of the about box (which is also the run's splash).
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <vector>

namespace assetgen {

// Both the settings dialog and the about box copy the torch cells 1:1 to this place over their
// own background. Both backgrounds therefore lay the same ground there, and the cells are painted
// over that very ground, so the cell never shows as a rectangle in either window.
inline constexpr QPoint TorchCellPlace{1, 9};
inline constexpr QSize TorchCellSize{115, 106};

QImage torchGround();              // what lies under the cell in both windows
std::vector<QImage> torchCells();  // 15 cells (0-9 the loop)
std::vector<QImage> idleCells();   // 20 cells (0-18 the idle sequence)

QImage setupBackground();  // 348 x 420
QImage aboutBackground();  // 488 x 319
// The password dialogs': plain dark stone lit from one side.
QImage passwordBackground(int w, int h, QPointF lightAt, uint32_t seed);

}  // namespace assetgen
