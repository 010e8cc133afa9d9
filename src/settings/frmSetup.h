// The settings dialog (/c): shows the settings record, edits it, and writes the store on OK. It
// also opens the change-password dialog, the about box and the help document, and plays the torch
// in its top-left corner.
#pragma once

#include <functional>

#include "forms/Form.h"
#include "settings/Slider.h"
#include "settings/TorchAnimation.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

class frmSetup : public forms::Form {
public:
    static constexpr int Width = 348;
    static constexpr int Height = 420;

    explicit frmSetup(process::Process& saver);

    forms::PictureBox picTorchAnimation;
    forms::Label Label8;
    forms::Label Label1;
    forms::CheckBox chkPassword;
    forms::Label Label3;
    forms::CommandButton cmdPassword;
    forms::CheckBox chkUseV1;
    forms::Label lblUseV1;
    forms::CheckBox chkSoundEnabled;
    forms::Label Label13;
    forms::PictureBox picControlContainer;
    forms::PictureBox picVolumeContainer;
    forms::PictureBox picVolumeHandle;
    forms::Label lblVolume1;
    forms::Label lblVolume2;
    forms::Label Label15;
    forms::HScrollBar scrlSceneMinutes;
    forms::Label lblSceneMinutes;
    forms::CheckBox chkForce800x600;
    forms::Label Label12;
    forms::CommandButton cmdOK;
    forms::CommandButton cmdCancel;
    forms::CommandButton cmdOrderInfo;
    forms::CommandButton cmdAbout;

    // Hidden: the sound kinds and the first-scene chooser keep the values they load with, and the
    // contribution window's button.
    forms::CheckBox chkBackgroundNoise;
    forms::Label lblBackgroundNoise;
    forms::CheckBox chkThunder;
    forms::Label lblThunder;
    forms::CheckBox chkSoundEffects;
    forms::Label lblSoundEffects;
    forms::Label lblFirstSceneCaption;
    forms::HScrollBar scrlFirstScene;
    forms::Label lblFirstScene;
    forms::CommandButton cmdAddScene;

    forms::Timer TorchTimer;

    Slider VolumeSlider;
    TorchAnimation torch;

    // The about box the About button shows, made when first needed. The box belongs to the about
    // layer, which sits above the dialogs (its splash asks EndScreensaver when the run is left),
    // so whoever opens the dialog hands it over instead of the dialog reaching up for it.
    std::function<forms::Form&()> AboutBox;

    // Enables and colours the volume slider after the sound check box.
    void UpdateSoundControlStatus();

private:
    void Form_Load_();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPassword_Click();
    void cmdAbout_Click();
    void cmdOrderInfo_Click();
    void cmdAddScene_Click();
    void chkPassword_Click();
    void picVolumeContainer_MouseDown(int button, int shift, float x, float y);
    void picVolumeHandle_MouseMove(int button, int shift, float x, float y);
    void VolumeFromSlider();

    process::Process& saver_;
};

// The settings mode: the dialog with its password box set from the record, shown modally; its
// About button shows `aboutBox`.
void ShowSettingsDialog(process::Process& saver, const std::function<forms::Form&()>& aboutBox);

}  // namespace vorka::settings
