// The preview (/p): a hidden form whose picture moves into the desktop's preview window, shows the
// title picture and then plays the torch there, stretched to the preview's size, until that window
// goes away or asks the picture to close.
#pragma once

#include <cstdint>
#include <memory>

#include "forms/Form.h"
#include "settings/TorchAnimation.h"

namespace vorka::process {
class Process;
}

namespace vorka::preview {

class ControlForm : public forms::Form {
public:
    explicit ControlForm(process::Process& saver);

    forms::PictureBox Picture1;
    forms::Timer Timer1;

    bool PreviewAlive = false;
    int32_t PreviewWidth = 0;
    int32_t PreviewHeight = 0;
    // Starts at frame 0, so the first tick already shows torch cell 1.
    settings::TorchAnimation torch{0};

private:
    void Form_Load_();
    void Timer1_Timer();
    void Picture1_HostClose();
    // Shows a rectangle of a picture stretched over the whole of Picture1.
    void StretchToPicture(const platform::Picture& source, platform::Rect from);

    process::Process& saver_;
    // Set once an error has stopped the animation: the ticks then only watch for the end.
    bool stopped_ = false;
};

// The preview mode: makes the form in `slot` (where the shell keeps it for as long as the process
// lives) and loads it, which starts everything.
void LoadPreview(process::Process& saver, std::unique_ptr<ControlForm>& slot);

}  // namespace vorka::preview
