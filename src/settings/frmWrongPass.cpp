#include "settings/frmWrongPass.h"

#include "process/Process.h"
#include "settings/CenterForm.h"
#include "settings/PasswordStyle.h"

namespace vorka::settings {

frmWrongPass::frmWrongPass(process::Process& saver)
    : forms::Form(saver.app, "frmWrongPass"),
      Label1(*this, "Label1", {20, 12, 137, 16}),
      Label2(*this, "Label2", {20, 40, 189, 53}),
      Command1(*this, "Command1", {84, 100, 65, 33}),
      tmrTimeOut(*this, "tmrTimeOut", 10000),
      saver_(saver) {
    setPlace({0, 0, 200, 150});
    border = forms::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    // Keys typed while the OK button has the focus reach the form as well.
    keyPreview = true;
    font = style::Font();
    setBackground(saver.platform.pictures().carried(platform::CarriedPicture::WrongPassBackground));

    style::Label(Label1, "Incorrect Password:", style::Font(9.75, true));
    style::Label(Label2, "Check your screen saver password and try again.", style::Font(9.75, false));
    style::Button(Command1, "OK", true, false, style::Font(12, true));

    Form_Load = [this] { Form_Load_(); };
    Form_KeyDown = [this](int key, int shift) { Form_KeyDown_(key, shift); };
    Command1.Click = [this] { Command1_Click(); };
    tmrTimeOut.Tick = [this] { tmrTimeOut_Timer(); };
}

void frmWrongPass::Form_Load_() {
    CenterForm(saver_, *this);
    setCaption("");
    tmrTimeOut.setEnabled(true);
    if (!saver_.run.DialogMode) makeTopmost();
}

// The saver window gets the focus back while this key is still down: it must see the key's
// release, not take a repeat of its press for a new exit request.
void frmWrongPass::Form_KeyDown_(int, int) {
    saver_.run.IgnoreNextKey = true;
}

void frmWrongPass::Command1_Click() {
    unload();
}

void frmWrongPass::tmrTimeOut_Timer() {
    tmrTimeOut.setEnabled(false);
    unload();
}

}  // namespace vorka::settings
