// One window that serves twice: the splash over the saver window while a run starts, and the
// about box of the settings dialog. As the splash, a key, a click or a real pointer movement on it
// asks to leave the run, like the same input on the saver window; as the about box (the settings
// mode) it reacts only to its OK button.
#pragma once

#include <cstdint>

#include "forms/Form.h"
#include "settings/TorchAnimation.h"

namespace vorka::process {
class Process;
}

namespace vorka::about {

class frmAboutBox : public forms::Form {
public:
    static constexpr int Width = 488;
    static constexpr int Height = 319;

    explicit frmAboutBox(process::Process& saver);

    forms::PictureBox picTorchAnimation;
    forms::Label lblVersion;
    forms::Label lblCopyright;
    forms::Label Label5;
    forms::Label Label3;
    forms::Label Label4;
    forms::PictureBox Image1;
    forms::CommandButton cmdOK;
    forms::Timer TorchTimer;
    forms::Timer Timer1;

    settings::TorchAnimation torch;

    // Last accepted pointer position in screen pixels from the window's corner; 0 means not taken.
    int16_t MouseRefX = 0;
    int16_t MouseRefY = 0;

    // Set once the box has been made ready as the splash of this run.
    bool preparedAsSplash = false;

private:
    void Form_Load_();
    void Form_Unload_();
    void Form_KeyDown_(int key, int shift);
    void Form_KeyUp_(int key, int shift);
    void Form_MouseDown_(int button, int shift, float x, float y);
    void Form_MouseMove_(int button, int shift, float x, float y);
    void TorchTimer_Timer();
    void Timer1_Timer();
    void cmdOK_Click();
    void LeaveRun();

    process::Process& saver_;
};

// The legal notice the box shows under the version.
extern const char* const LegalNotice;

}  // namespace vorka::about
