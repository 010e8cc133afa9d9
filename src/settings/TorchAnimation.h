// The little torch that burns in the corner of the settings dialog, the about box and the preview.
// A torch loop of ten cells, now and then interrupted by an idle sequence of nineteen cells, all
// cut from two carried sheets of 115 x 106 cells.
#pragma once

#include <cstdint>

#include "forms/Controls.h"
#include "platform/Platform.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

class TorchAnimation {
public:
    static constexpr int CellWidth = 115;
    static constexpr int CellHeight = 106;
    static constexpr int Columns = 5;
    static constexpr int TorchRows = 3;  // cells 0..9 are used of the 5 x 3 torch sheet
    static constexpr int IdleRows = 4;   // cells 0..18 are used of the 5 x 4 idle sheet

    enum class Mode { Torch, Idle };

    explicit TorchAnimation(int16_t firstFrame = 1) : frame(firstFrame) {}

    // Frame 1 in torch mode: where every window that shows the torch starts.
    void Restart() {
        frame = 1;
        mode = Mode::Torch;
    }

    // Advances one frame. Every torch-mode step draws RandInteger(1, 5); a 1 drawn on cell 7
    // starts the idle sequence at its cell 0. After idle cell 18 the torch resumes at cell 7.
    void Step(process::Process& saver);

    // The current cell's rectangle in the current sheet.
    platform::Rect CellRect() const;
    // The carried sheet the current cell comes from.
    platform::CarriedPicture SheetName() const {
        return mode == Mode::Idle ? platform::CarriedPicture::IdleFrames : platform::CarriedPicture::TorchFrames;
    }
    // The current sheet's pixels; each sheet is fetched from the carried pictures once.
    const platform::Picture& Sheet(process::Process& saver);

    // Copies the current cell 1:1 to the top-left corner of the box (clipped to the box, which
    // is given the cell's size when it has no pixels yet) and refreshes it.
    void CopyCell(process::Process& saver, forms::PictureBox& target);

    // One timer tick: Step, then CopyCell.
    void Tick(process::Process& saver, forms::PictureBox& target) {
        Step(saver);
        CopyCell(saver, target);
    }

    int16_t frame;
    Mode mode = Mode::Torch;

private:
    platform::Picture torchSheet_;
    platform::Picture idleSheet_;
    bool torchLoaded_ = false;
    bool idleLoaded_ = false;
};

}  // namespace vorka::settings
