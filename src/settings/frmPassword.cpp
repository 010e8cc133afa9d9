/*
 * Replaces the password number after checking the old password and comparing the two new texts.
 * Loading and each change of the old text decide whether the new fields can be used; the real
 * checks wait until OK. A failed check goes through Refuse and leaves the dialog open for another
 * try, while a success updates the record, unloads and hands the focus back.
 */
#include "settings/frmPassword.h"

#include <initializer_list>

#include "process/Process.h"
#include "process/WriteSetting.h"
#include "settings/CenterForm.h"
#include "settings/Password.h"
#include "settings/PasswordStyle.h"
#include "settings/Settings.h"

namespace vorka::settings {

namespace {

const std::string Title = "Change Password";
const std::string OldIsWrong =
    "The Old Password is not correct.\r\rCheck your screen saver password, and try again.";
const std::string NoMatch =
    "The Password for New Password and Retype New\rPassword do not match.\r\rTry again.";

}  // namespace

frmPassword::frmPassword(process::Process& saver, forms::Form* settingsDialog)
    : forms::Form(saver.app, "frmPassword"),
      lblOld(*this, "lblOld", {8, 12, 109, 13}),
      txtOld(*this, "txtOld", {144, 8, 161, 21}),
      lblNew(*this, "lblNew", {8, 44, 113, 13}),
      txtNew(*this, "txtNew", {144, 40, 161, 21}),
      lblRetype(*this, "lblRetype", {8, 76, 133, 13}),
      txtRetype(*this, "txtRetype", {144, 72, 161, 21}),
      cmdOK(*this, "cmdOK", {8, 104, 81, 25}),
      cmdCancel(*this, "cmdCancel", {224, 104, 81, 25}),
      saver_(saver),
      settingsDialog_(settingsDialog) {
    setPlace({0, 0, 317, 139});
    setCaption(Title);
    border = forms::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    font = style::Font();

    style::Label(lblOld, "Old Password:");
    style::Label(lblNew, "New Password:");
    style::Label(lblRetype, "Retype New Password:");
    for (forms::TextBox* box : {&txtOld, &txtNew, &txtRetype}) {
        style::PasswordBox(*box);
        // The pointer is captured by value because the loop variable is gone when the event fires.
        // Selecting everything lets new typing replace an old password that Refuse has left in its
        // box.
        box->GotFocus = [box] { box->selectAll(); };
    }
    style::Button(cmdOK, "OK", true, false);
    style::Button(cmdCancel, "Cancel", false, true);
    EnableNew(false);

    Form_Load = [this] { Form_Load_(); };
    // A closed dialog keeps no typed text, whichever way it was closed.
    Form_Unload = [this] {
        for (forms::TextBox* box : {&txtOld, &txtNew, &txtRetype}) box->setText("");
    };
    txtOld.Change = [this] { txtOld_Change(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmPassword::EnableNew(bool on) {
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lblNew, &txtNew, &lblRetype, &txtRetype})
        c->setEnabled(on);
}

void frmPassword::Form_Load_() {
    CenterForm(saver_, *this);
    // With no password set there is no old one to ask for: the empty old text matches number 0.
    const bool hasPassword = saver_.settings.PasswordHash > 0;
    lblOld.setEnabled(hasPassword);
    txtOld.setEnabled(hasPassword);
    EnableNew(!hasPassword);
}

void frmPassword::txtOld_Change() {
    // Any text at all opens the new fields; whether it is the right password is checked on OK.
    // Emptying the box closes them again.
    EnableNew(!txtOld.text().empty());
}

void frmPassword::Refuse(const std::string& message, forms::TextBox& focusTo) {
    saver_.platform.windows().messageBox(message, Title, platform::mb::Critical);
    // Both new texts go after either refusal, so they must be retyped even when only the old
    // password was wrong.
    txtNew.setText("");
    txtRetype.setText("");
    setFocus(focusTo.name());
}

void frmPassword::cmdOK_Click() {
    process::Settings& s = saver_.settings;
    if (CalcPassnum(saver_, txtOld.text()) != s.PasswordHash) {
        Refuse(OldIsWrong, txtOld);
        return;
    }
    // Letter case matters: the texts are compared as typed, not their numbers.
    if (txtNew.text() != txtRetype.text()) {
        Refuse(NoMatch, txtNew);
        return;
    }
    // Two empty new texts pass the comparison too. The empty text has number 0, so this removes
    // the password.
    s.PasswordHash = CalcPassnum(saver_, txtNew.text());
    // Choosing the password that is already stored gives the same number and causes no write.
    if (s.PasswordHash != s.StoredPasswordHash) {
        try {
            process::WritePassword(saver_);
        } catch (const RuntimeError& e) {
            SettingsNotSaved(saver_, e);
        }
        s.StoredPasswordHash = s.PasswordHash;
    }
    unload();
    // The pointer is optional and not owned: whoever passes a form must keep it alive until this
    // dialog has closed. Refused attempts return earlier and never get here.
    if (settingsDialog_) settingsDialog_->setFocus("cmdOK");
}

void frmPassword::cmdCancel_Click() {
    unload();
}

}  // namespace vorka::settings
