/*
 * Builds a fixed information window: the constructor places the controls, fills in the picture and
 * the texts and connects the two events the window needs. It is centred when it loads, and OK does
 * nothing but unload it, so no setting changes here.
 */
#include "settings/frmContribute.h"

#include "process/Process.h"
#include "settings/CenterForm.h"
#include "settings/PasswordStyle.h"

namespace vorka::settings {

frmContribute::frmContribute(process::Process& saver)
    : forms::Form(saver.app, "frmContribute"),
      imgPicture(*this, "imgPicture", {12, 12, 79, 90}),
      lblTitle(*this, "lblTitle", {104, 12, 236, 20}),
      lblText(*this, "lblText", {104, 38, 236, 96}),
      cmdOK(*this, "cmdOK", {140, 146, 69, 25}),
      saver_(saver) {
    setPlace({0, 0, 352, 184});
    setCaption("Add a Personalized Scene!");
    border = forms::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    font = style::Font();
    setBackColor(0x1A1410);

    imgPicture.setPicture(saver.platform.pictures().carried(platform::CarriedPicture::AboutImage));
    style::Label(lblTitle, "A scene of your own", style::Font(9.75));
    style::Label(lblText,
                           "Every picture and sound of this saver is drawn by its own generator "
                           "(tools/assetgen in its sources). A new scene is a painter of its own there "
                           "and a script under src/scenes: send yours as a change to the project.",
                           style::Font(8.25, false));
    style::Button(cmdOK, "OK", true, true);

    // Both handlers keep a plain pointer to this form, so the form must stay at its address and
    // alive for as long as either event can fire.
    Form_Load = [this] { CenterForm(saver_, *this); };
    cmdOK.Click = [this] { unload(); };
}

}  // namespace vorka::settings
