/*
 * Asks for the password and leaves the answer in PasswordResult for the caller to read once the
 * prompt has closed. OK compares the number of the typed text with the one in the settings record.
 * OK, Cancel and the timer all end in unload, whose handler settles an answer that is still open.
 */
#include "settings/frmEnterPass.h"

#include "process/Process.h"
#include "settings/CenterForm.h"
#include "settings/Password.h"
#include "settings/PasswordStyle.h"

namespace vorka::settings {

frmEnterPass::frmEnterPass(process::Process& saver)
    : forms::Form(saver.app, "frmEnterPass"),
      Label1(*this, "Label1", {48, 8, 181, 65}),
      Label2(*this, "Label2", {24, 72, 65, 13}),
      txtPassword(*this, "txtPassword", {96, 68, 137, 19}),
      cmdOK(*this, "cmdOK", {28, 104, 65, 25}),
      cmdCancel(*this, "cmdCancel", {160, 104, 73, 25}),
      tmrTimeOut(*this, "tmrTimeOut", 15000),
      saver_(saver) {
    setPlace({0, 0, 275, 143});
    border = forms::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    font = style::Font();
    setBackground(saver.platform.pictures().carried(platform::CarriedPicture::EnterPassBackground));

    style::Label(Label1,
                 "Please enter the correct password to leave the The  Unofficial Vorka Screensaver "
                 "(password is case sensitive).");
    style::Label(Label2, "Password:");
    style::PasswordBox(txtPassword);
    style::Button(cmdOK, "OK", true, false);
    style::Button(cmdCancel, "Cancel", false, true);

    Form_Load = [this] { Form_Load_(); };
    Form_Activate = [this] { Form_Activate_(); };
    Form_Unload = [this] { Form_Unload_(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    tmrTimeOut.Tick = [this] { tmrTimeOut_Timer(); };
}

void frmEnterPass::Form_Load_() {
    activated_ = false;
    CenterForm(saver_, *this);
    setCaption("");  // no title bar over the saver
    // Reset on each load, so an answer from an earlier showing cannot be taken for a new one.
    PasswordResult = passwordResult::NotDecided;
    if (!saver_.run.DialogMode) makeTopmost();
}

void frmEnterPass::Form_Activate_() {
    // Only the first activation after a load moves the focus to the text box; later ones leave it
    // where the user put it.
    if (activated_) return;
    activated_ = true;
    setFocus(txtPassword.name());
}

void frmEnterPass::cmdOK_Click() {
    const bool right = CalcPassnum(saver_, txtPassword.text()) == saver_.settings.PasswordHash;
    // Once its number is known the text has done its job: it is wiped before anything else runs.
    txtPassword.setText("");
    // The answer must be set before unload, because Form_Unload_ turns one that is still undecided
    // into Cancelled.
    PasswordResult = right ? passwordResult::Correct : passwordResult::Wrong;
    unload();
}

void frmEnterPass::cmdCancel_Click() {
    PasswordResult = passwordResult::Cancelled;
    unload();
}

void frmEnterPass::tmrTimeOut_Timer() {
    // No answer is set here, so Form_Unload_ finds NotDecided and a timeout counts as Cancelled.
    unload();
}

void frmEnterPass::Form_Unload_() {
    if (PasswordResult == passwordResult::NotDecided) PasswordResult = passwordResult::Cancelled;
    // The typed text goes with the prompt: nothing of it outlives the answer.
    txtPassword.setText("");
}

}  // namespace vorka::settings
