/*
 * Runs a two-mode frame counter and copies the matching cell of a sheet into a picture box. Step
 * alone moves the frame on and switches the mode; CellRect and Sheet derive the rectangle and the
 * picture from that pair, so CopyCell shows whatever the last Step left. Each sheet is fetched on
 * first use and then kept in the object.
 */
#include "settings/TorchAnimation.h"

#include <algorithm>

#include "display/RandInteger.h"
#include "display/Scaling.h"
#include "process/Process.h"

namespace vorka::settings {

void TorchAnimation::Step(process::Process& saver) {
    frame = CheckedInt16(static_cast<long long>(frame) + 1);
    if (mode == Mode::Torch) {
        if (frame > 9) frame = 0;
        // Drawn on every torch step, not only on cell 7, so the random sequence advances at the
        // same pace whatever the cell.
        saver.run.LastRoutine = "RandInteger";
        const int16_t r = display::RandInteger(saver.platform.random(), 1, 5);
        // The frame has already been advanced, so the test sees the cell about to be shown.
        if (r == 1 && frame == 7) {
            mode = Mode::Idle;
            frame = 0;
        }
    } else if (frame > 18) {
        // No number is drawn on this step. Cell 7 comes round again ten steps later (8, 9, 0 to
        // 7), which is the earliest the idle sequence can restart.
        frame = 7;
        mode = Mode::Torch;
    }
}

platform::Rect TorchAnimation::CellRect() const {
    const display::GridCell cell = display::GridSplit(frame, Columns, mode == Mode::Idle ? IdleRows : TorchRows);
    return display::CellRect(cell.column, cell.row, CellWidth, CellHeight);
}

const platform::Picture& TorchAnimation::Sheet(process::Process& saver) {
    if (mode == Mode::Idle) {
        if (!idleLoaded_) {
            idleSheet_ = saver.platform.pictures().carried(platform::CarriedPicture::IdleFrames);
            idleLoaded_ = true;
        }
        return idleSheet_;
    }
    if (!torchLoaded_) {
        torchSheet_ = saver.platform.pictures().carried(platform::CarriedPicture::TorchFrames);
        torchLoaded_ = true;
    }
    return torchSheet_;
}

void TorchAnimation::CopyCell(process::Process& saver, forms::PictureBox& target) {
    const platform::Rect cell = CellRect();
    const platform::Picture& sheet = Sheet(saver);
    platform::Picture& out = target.pixels();
    if (out.empty()) {
        out.width = CellWidth;
        out.height = CellHeight;
        out.pixels.assign(static_cast<size_t>(CellWidth) * CellHeight, 0);
    }
    // A sheet smaller than its grid leaves the part it does not cover as it was.
    const int w = std::min({cell.w, out.width, sheet.width - cell.x});
    const int h = std::min({cell.h, out.height, sheet.height - cell.y});
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = sheet.pixels.data() + static_cast<size_t>(cell.y + y) * sheet.width + cell.x;
        // A cell beyond the sheet's right edge makes w negative; clamping it to 0 gives an empty
        // copy instead of a reversed range.
        std::copy(from, from + std::max(w, 0), out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    target.refresh();
}

}  // namespace vorka::settings
