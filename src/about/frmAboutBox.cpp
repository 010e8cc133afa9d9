#include "about/frmAboutBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/Scaling.h"
#include "platform/Errors.h"
#include "process/BuildInfo.h"
#include "process/Process.h"
#include "settings/CenterForm.h"
#include "settings/EndScreensaver.h"

namespace vorka::about {

// The extern declaration in the header gives this external linkage; a const object at namespace
// scope would otherwise be local to its file.
const char* const LegalNotice =
    "Copyright (c) 2026 the Unofficial Vorka 2 Screen Saver developers. MIT licence; all art "
    "and sounds are original.";

namespace {

void StyleLabel(forms::Label& label, const std::string& caption, double fontSize) {
    label.setCaption(caption);
    label.setForeColor(forms::colour::White);
    label.setTransparent(true);
    label.setAlignment(forms::Alignment::Center);
    label.setFont({"MS Sans Serif", fontSize, true});
}

int16_t RoundPixel(float v) { return CheckedInt16(display::RoundHalfEven(v)); }

}  // namespace

frmAboutBox::frmAboutBox(process::Process& saver)
    : forms::Form(saver.app, "frmAboutBox"),
      picTorchAnimation(*this, "picTorchAnimation", {1, 9, 115, 106}),
      lblVersion(*this, "lblVersion", {140, 64, 297, 17}),
      lblCopyright(*this, "lblCopyright", {140, 88, 297, 45}),
      Label5(*this, "Label5", {4, 164, 481, 17}),
      Label3(*this, "Label3", {4, 184, 481, 17}),
      Label4(*this, "Label4", {4, 204, 481, 17}),
      Image1(*this, "Image1", {400, 216, 79, 90}),
      cmdOK(*this, "cmdOK", {406, 267, 69, 29}),
      TorchTimer(*this, "TorchTimer", 100),
      Timer1(*this, "Timer1", 15000),
      saver_(saver) {
    setPlace({0, 0, Width, Height});
    controlBox = false;
    showInTaskbar = false;
    setBackground(saver.platform.pictures().carried(platform::CarriedPicture::AboutBackground));

    StyleLabel(lblVersion, "", 9.75);
    StyleLabel(lblCopyright, "", 8.25);
    StyleLabel(Label5, "Updates and info: " + process::UpdatesPage, 8.25);
    StyleLabel(Label3,
               "Please feel free to e-mail comments, questions, bug reports or death threats to",
               8.25);
    StyleLabel(Label4, process::SupportAddress, 8.25);

    Image1.setPicture(saver.platform.pictures().carried(platform::CarriedPicture::AboutImage));
    Image1.setVisible(false);

    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdOK.setFont({"MS Sans Serif", 12, true});
    cmdOK.Click = [this] { cmdOK_Click(); };

    TorchTimer.Tick = [this] { TorchTimer_Timer(); };
    Timer1.Tick = [this] { Timer1_Timer(); };

    Form_Load = [this] { Form_Load_(); };
    Form_Unload = [this] { Form_Unload_(); };
    Form_KeyDown = [this](int k, int s) { Form_KeyDown_(k, s); };
    Form_KeyUp = [this](int k, int s) { Form_KeyUp_(k, s); };
    Form_MouseDown = [this](int b, int s, float x, float y) { Form_MouseDown_(b, s, x, y); };
    Form_MouseMove = [this](int b, int s, float x, float y) { Form_MouseMove_(b, s, x, y); };
}

void frmAboutBox::Form_Load_() {
    settings::CenterForm(saver_, *this);
    lblVersion.setCaption("Version: " + process::VersionText() + " Beta");
    lblCopyright.setCaption(LegalNotice);
    // A fresh load starts from the window's own look: the framed picture is the splash's to show.
    Image1.setVisible(false);
    cmdOK.setVisible(saver_.run.AboutOkVisible);
    MouseRefX = MouseRefY = 0;
    torch.Restart();
    TorchTimer.setEnabled(true);
}

void frmAboutBox::Form_Unload_() {
    TorchTimer.setEnabled(false);
    // However the splash goes away (its timer, the start sequence, or the desktop closing it),
    // the start sequence must not go on waiting for it.
    if (!saver_.run.DialogMode) saver_.run.SplashDone = true;
}

void frmAboutBox::TorchTimer_Timer() { torch.Tick(saver_, picTorchAnimation); }

void frmAboutBox::Timer1_Timer() {
    saver_.run.SplashDone = true;
    // Stopped here because Form_Unload_ stops only the torch timer.
    Timer1.setEnabled(false);
    unload();
}

void frmAboutBox::cmdOK_Click() { unload(); }

void frmAboutBox::LeaveRun() {
    MouseRefX = MouseRefY = 0;
    settings::EndScreensaver(saver_, *this, false);
}

void frmAboutBox::Form_KeyDown_(int, int) {
    if (saver_.run.DialogMode) return;
    // The flag stays set here and is cleared on key up, so repeated key-down events of one held
    // key are all ignored.
    if (saver_.run.IgnoreNextKey) return;
    LeaveRun();
}

void frmAboutBox::Form_KeyUp_(int, int) {
    if (saver_.run.DialogMode) return;
    if (saver_.run.IgnoreNextKey) saver_.run.IgnoreNextKey = false;
}

void frmAboutBox::Form_MouseDown_(int, int, float, float) {
    if (saver_.run.DialogMode) return;
    // One flag serves clicks and movements alike: whichever comes first uses it up.
    if (saver_.run.IgnoreNextMouse) {
        saver_.run.IgnoreNextMouse = false;
        return;
    }
    LeaveRun();
}

void frmAboutBox::Form_MouseMove_(int, int, float designX, float designY) {
    if (saver_.run.DialogMode) return;
    if (saver_.run.IgnoreNextMouse) {
        saver_.run.IgnoreNextMouse = false;
        return;
    }
    // The pointer is measured in screen pixels, as over the saver window: a splash drawn larger
    // must not let a larger movement pass as a shaky desk.
    const float onScreen = static_cast<float>(std::max(1, scale));
    const float x = designX * onScreen, y = designY * onScreen;
    if (MouseRefX == 0 || MouseRefY == 0) {
        MouseRefX = RoundPixel(x);
        MouseRefY = RoundPixel(y);
    }
    // The pointer reference follows the pointer: each event is compared with the last accepted one, so
    // a slow drift or a shaky desk never counts as a movement.
    if (std::fabs(static_cast<float>(MouseRefX) - x) <= 2.0f && std::fabs(static_cast<float>(MouseRefY) - y) <= 2.0f) {
        MouseRefX = RoundPixel(x);
        MouseRefY = RoundPixel(y);
        return;
    }
    LeaveRun();
}

}  // namespace vorka::about
