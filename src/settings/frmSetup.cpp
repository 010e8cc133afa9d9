/*
 * Shows the settings record in a dialog and writes it to the store on OK. Form_Load_ copies the
 * record into the controls, and cmdOK_Click copies them back before it calls WriteDialogSettings.
 * The volume takes a shorter path: the mouse handlers move the slider and put its value straight
 * into the record. ShowSettingsDialog fixes the order of the outer steps, from handing over the
 * about box to the modal show, and a timer plays the torch meanwhile.
 */
#include "settings/frmSetup.h"

#include <initializer_list>
#include <string>

#include "display/Scaling.h"
#include "process/BuildInfo.h"
#include "process/Process.h"
#include "settings/CenterForm.h"
#include "settings/PasswordStyle.h"
#include "settings/Settings.h"
#include "settings/frmContribute.h"
#include "settings/frmPassword.h"

namespace vorka::settings {

namespace {

const std::string PasswordTip = "Check to enable password protection";
const std::string SoundTip = "Check to enable sound effects";
const std::string VolumeTip = "Sound volume. You can also use the + and - keypad keys while the saver is running";
const std::string MinutesTip = "Set from 0 - 60 minutes. Specifying a zero will prevent a scene change.";
const std::string StretchTip = "Check if the animations appear to run slow on low-end systems.";

constexpr uint32_t VolumeGrey = 0x808080;

// Mouse positions arrive as floats and the slider works in whole pixels. Halves go to the even
// neighbour: 4.5 becomes 4 and 5.5 becomes 6.
int16_t Pixel(float v) { return CheckedInt16(display::RoundHalfEven(v)); }

// Only the label shows the letter; the scroll bar and the record keep the number 0.
std::string FirstSceneText(int scene) { return scene == 0 ? "R" : std::to_string(scene); }

}  // namespace

// The rectangles of the slider's parts are relative to the box that holds them, not to the form.
// The track at (56, 4) inside the container at (140, 232) therefore appears at (196, 236) on the
// form.
frmSetup::frmSetup(process::Process& saver)
    : forms::Form(saver.app, "frmSetup"),
      picTorchAnimation(*this, "picTorchAnimation", {1, 9, 115, 106}),
      Label8(*this, "Label8", {112, 4, 234, 16}),
      Label1(*this, "Label1", {152, 20, 150, 16}),
      chkPassword(*this, "chkPassword", {40, 150, 13, 13}),
      Label3(*this, "Label3", {60, 150, 125, 17}),
      cmdPassword(*this, "cmdPassword", {196, 148, 113, 21}),
      chkUseV1(*this, "chkUseV1", {40, 192, 13, 13}),
      lblUseV1(*this, "lblUseV1", {60, 192, 213, 17}),
      chkSoundEnabled(*this, "chkSoundEnabled", {44, 244, 13, 13}),
      Label13(*this, "Label13", {64, 240, 53, 33}),
      picControlContainer(*this, "picControlContainer", {140, 232, 169, 37}),
      picVolumeContainer(*this, "picVolumeContainer", {56, 4, 105, 26}),
      picVolumeHandle(*this, "picVolumeHandle", {0, 0, 11, 22}),
      lblVolume1(*this, "lblVolume1", {0, 6, 41, 13}),
      lblVolume2(*this, "lblVolume2", {176, 6, 2, 13}),
      Label15(*this, "Label15", {16, 296, 205, 17}),
      scrlSceneMinutes(*this, "scrlSceneMinutes", {228, 296, 61, 17}),
      lblSceneMinutes(*this, "lblSceneMinutes", {292, 296, 33, 17}),
      chkForce800x600(*this, "chkForce800x600", {88, 352, 14, 13}),
      Label12(*this, "Label12", {108, 352, 153, 17}),
      cmdOK(*this, "cmdOK", {24, 384, 65, 21}),
      cmdCancel(*this, "cmdCancel", {104, 384, 65, 21}),
      cmdOrderInfo(*this, "cmdOrderInfo", {184, 384, 65, 21}),
      cmdAbout(*this, "cmdAbout", {264, 384, 65, 21}),
      chkBackgroundNoise(*this, "chkBackgroundNoise", {40, 212, 13, 13}),
      lblBackgroundNoise(*this, "lblBackgroundNoise", {60, 212, 120, 17}),
      chkThunder(*this, "chkThunder", {180, 212, 13, 13}),
      lblThunder(*this, "lblThunder", {200, 212, 60, 17}),
      chkSoundEffects(*this, "chkSoundEffects", {260, 212, 13, 13}),
      lblSoundEffects(*this, "lblSoundEffects", {280, 212, 60, 17}),
      lblFirstSceneCaption(*this, "lblFirstSceneCaption", {16, 320, 205, 17}),
      scrlFirstScene(*this, "scrlFirstScene", {228, 320, 61, 17}),
      lblFirstScene(*this, "lblFirstScene", {292, 320, 33, 17}),
      cmdAddScene(*this, "cmdAddScene", {96, 120, 160, 21}),
      TorchTimer(*this, "TorchTimer", 115),
      VolumeSlider(saver.app),
      saver_(saver) {
    setPlace({0, 0, Width, Height});
    setCaption(process::SaverCaption);
    border = forms::BorderStyle::FixedDialog;
    controlBox = false;
    font = style::Font();
    setBackground(saver.platform.pictures().carried(platform::CarriedPicture::SetupBackground));

    style::Label(Label8, "The Unofficial", style::Font(9.75));
    style::Label(Label1, "Vorka 2 Screensaver", style::Font(9.75));
    for (forms::Label* title : {&Label8, &Label1}) title->setAlignment(forms::Alignment::Center);
    style::Label(Label3, "Password Protected");
    style::Label(lblUseV1, "Use Vorka 1 Screen Saver Scenes");
    style::Label(Label13, "Enable Sounds");
    style::Label(Label15, "Minutes Between Scene Changes:");
    Label15.setAlignment(forms::Alignment::Right);
    style::Label(Label12, "Disable Bitmap Stretching");
    style::Label(lblBackgroundNoise, "Background Noises");
    style::Label(lblThunder, "Thunder");
    style::Label(lblSoundEffects, "Other Sounds");
    style::Label(lblFirstSceneCaption, "Begin With Scene Number:");
    lblFirstSceneCaption.setAlignment(forms::Alignment::Right);
    for (forms::Label* value : {&lblSceneMinutes, &lblFirstScene}) {
        value->setForeColor(forms::colour::Black);
        value->setBackColor(forms::colour::White);
        value->setAlignment(forms::Alignment::Center);
        value->setFont(style::Font(9.75));
    }

    chkPassword.setTooltip(PasswordTip);
    Label3.setTooltip(PasswordTip);
    style::Button(cmdPassword, "Set Password...", false, false);
    // Stays off until the password box is ticked; chkPassword_Click then switches it on.
    cmdPassword.setEnabled(false);
    cmdPassword.setTooltip("Click to enter a screen saver password");
    chkSoundEnabled.setTooltip(SoundTip);
    Label13.setTooltip(SoundTip);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&picControlContainer, &picVolumeContainer,
                                                                    &picVolumeHandle, &lblVolume1})
        c->setTooltip(VolumeTip);
    picControlContainer.setBackColor(forms::colour::ButtonFace);
    // The slider's parts sit inside each other from the start, so every view builds them there.
    picVolumeContainer.setContainer(&picControlContainer);
    picVolumeHandle.setContainer(&picVolumeContainer);
    lblVolume1.setContainer(&picControlContainer);
    lblVolume2.setContainer(&picControlContainer);
    Label15.setTooltip(MinutesTip);
    lblSceneMinutes.setTooltip(MinutesTip);
    scrlSceneMinutes.setRange(0, 60);
    scrlSceneMinutes.setSteps(1, 10);
    chkForce800x600.setTooltip(StretchTip);
    Label12.setTooltip(StretchTip);
    scrlFirstScene.setRange(0, 18);
    scrlFirstScene.setSteps(1, 5);

    style::Button(cmdOK, "OK", true, false);
    style::Button(cmdCancel, "Cancel", false, false);
    style::Button(cmdOrderInfo, "Help", false, false);
    style::Button(cmdAbout, "About", false, true);
    style::Button(cmdAddScene, "Add a Personalized Scene!", false, false);
    // Hidden controls still carry data: Form_Load_ fills the three sound boxes and the scene bar,
    // and cmdOK_Click reads them back. Without that load, OK would replace the stored choices with
    // whatever the controls start with.
    for (forms::Control* hidden : std::initializer_list<forms::Control*>{
             &chkBackgroundNoise, &lblBackgroundNoise, &chkThunder, &lblThunder, &chkSoundEffects,
             &lblSoundEffects, &lblFirstSceneCaption, &scrlFirstScene, &lblFirstScene, &cmdAddScene})
        hidden->setVisible(false);

    Form_Load = [this] { Form_Load_(); };
    // The dialog never keeps the focus itself: OK takes it, so Enter confirms.
    Form_GotFocus = [this] { setFocus("cmdOK"); };
    Form_Activate = [this] { setFocus("cmdOK"); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdPassword.Click = [this] { cmdPassword_Click(); };
    cmdAbout.Click = [this] { cmdAbout_Click(); };
    cmdOrderInfo.Click = [this] { cmdOrderInfo_Click(); };
    cmdAddScene.Click = [this] { cmdAddScene_Click(); };
    chkPassword.Click = [this] { chkPassword_Click(); };
    chkSoundEnabled.Click = [this] { UpdateSoundControlStatus(); };
    // The check boxes are only 13 or 14 pixels wide and have separate labels, so a click on one of
    // these labels is passed on to its box.
    Label3.Click = [this] { chkPassword.toggle(); };
    Label13.Click = [this] { chkSoundEnabled.toggle(); };
    Label12.Click = [this] { chkForce800x600.toggle(); };
    scrlSceneMinutes.Change = [this] { lblSceneMinutes.setCaption(std::to_string(scrlSceneMinutes.value())); };
    scrlFirstScene.Change = [this] { lblFirstScene.setCaption(FirstSceneText(scrlFirstScene.value())); };
    picVolumeContainer.MouseDown = [this](int b, int s, float x, float y) { picVolumeContainer_MouseDown(b, s, x, y); };
    picVolumeHandle.MouseMove = [this](int b, int s, float x, float y) { picVolumeHandle_MouseMove(b, s, x, y); };
    TorchTimer.Tick = [this] { torch.Tick(saver_, picTorchAnimation); };
}

void frmSetup::Form_Load_() {
    process::Settings& s = saver_.settings;
    // These four fields must be set before NewSlider, which sets up and draws the slider from
    // them.
    VolumeSlider.direction = Slider::Direction::Horizontal;
    VolumeSlider.movement = Slider::Movement::Continuous;
    VolumeSlider.NumMarks = 5;
    VolumeSlider.Style = 2;
    VolumeSlider.NewSlider(picControlContainer, picVolumeContainer, picVolumeHandle, lblVolume1, lblVolume2,
                           "Volume", "");
    // The range has to be in place before SetValue, which uses it to find the handle's position.
    // With the default maximum of 100, a value such as 3000 would lie far outside it.
    VolumeSlider.Min = 0;
    VolumeSlider.Max = 4000;
    // The record counts the volume from -4000 up to 0 and the slider from 0 up to 4000. An offset
    // of -1000 becomes 3000, three quarters of the way along; VolumeFromSlider takes the 4000 off
    // again.
    VolumeSlider.SetValue(s.VolumeOffset + 4000);

    waitCursor = true;
    CenterForm(saver_, *this);
    UpdateSoundControlStatus();
    if (s.V1Dir.empty()) {
        // The stored choice stays as it is and OK writes it back unchanged.
        chkUseV1.setEnabled(false);
        lblUseV1.setEnabled(false);
    }
    waitCursor = false;
    // Restarted before the timer is switched on, so the first tick steps from frame 1 and draws
    // cell 2.
    torch.Restart();
    TorchTimer.setEnabled(true);

    // The password box is not filled here: ShowSettingsDialog sets it after the load.
    chkUseV1.setValue(s.UseV1Scenes);
    chkSoundEnabled.setValue(s.SoundEnabled);
    chkForce800x600.setValue(s.Force800x600);
    scrlSceneMinutes.setValue(s.SceneMinutes);
    // Set directly as well as through the Change event, so the label is right even if the loaded
    // value equals the bar's current one and no change is raised.
    lblSceneMinutes.setCaption(std::to_string(s.SceneMinutes));
    chkBackgroundNoise.setValue(s.BackgroundNoise);
    chkThunder.setValue(s.Thunder);
    chkSoundEffects.setValue(s.SoundEffects);
    scrlFirstScene.setValue(s.FirstScene);
    lblFirstScene.setCaption(FirstSceneText(s.FirstScene));
}

// The label needs its own colour change because the slider's SetEnabled covers only the track and
// the handle.
void frmSetup::UpdateSoundControlStatus() {
    const bool on = chkSoundEnabled.value() != 0;
    VolumeSlider.SetEnabled(on);
    lblVolume1.setForeColor(on ? forms::colour::DarkShadow3D : VolumeGrey);
}

// Exactly 1 counts as ticked, the same rule ShowSettingsDialog applies to the stored flag.
void frmSetup::chkPassword_Click() { cmdPassword.setEnabled(chkPassword.value() == 1); }

// Two values are not copied here: the volume is already in the record from the mouse handlers, and
// the password box goes to WriteDialogSettings as an argument.
void frmSetup::cmdOK_Click() {
    process::Settings& s = saver_.settings;
    s.BackgroundNoise = CheckedInt16(chkBackgroundNoise.value());
    s.Thunder = CheckedInt16(chkThunder.value());
    s.SoundEffects = CheckedInt16(chkSoundEffects.value());
    s.Force800x600 = CheckedInt16(chkForce800x600.value());
    s.SoundEnabled = CheckedInt16(chkSoundEnabled.value());
    s.SceneMinutes = CheckedInt16(scrlSceneMinutes.value());
    s.FirstScene = CheckedInt16(scrlFirstScene.value());
    s.UseV1Scenes = CheckedInt16(chkUseV1.value());
    try {
        // A RuntimeError from the write is handled below and the dialog still closes, with the new
        // values left in the record. Other exception types pass through, and then unload is not
        // reached.
        WriteDialogSettings(saver_, CheckedInt16(chkPassword.value()));
    } catch (const RuntimeError& e) {
        SettingsNotSaved(saver_, e);
    }
    unload();
}

void frmSetup::cmdCancel_Click() { unload(); }

void frmSetup::cmdPassword_Click() {
    // The dialog is a local object that lives until showModal returns, so the pointer to this form
    // stays valid throughout. It is passed so that OK here gets the focus after a successful
    // change.
    frmPassword dialog(saver_, this);
    dialog.showModal();
}

void frmSetup::cmdAbout_Click() {
    // Calling an empty std::function would throw, so without a supplied about box the button does
    // nothing.
    if (!AboutBox) return;
    // Set before the box is fetched, which may also create it, so the flag is in place whenever
    // the box reads it.
    saver_.run.AboutOkVisible = true;
    forms::Form& box = AboutBox();
    box.setCaption("About...");
    box.showModal();
}

void frmSetup::cmdOrderInfo_Click() {
    // The two parts are joined without a separator, so one of them has to bring it.
    const std::string path = saver_.settings.SaverDir + process::HelpDocument;
    if (!saver_.platform.processes().openDocument(path))
        saver_.PlainBox("The help document could not be opened. You will find it here:\r" + path);
}

void frmSetup::cmdAddScene_Click() {
    frmContribute window(saver_);
    window.showModal();
}

// Called only from the two mouse handlers. SetValue may round the value a little, but opening the
// dialog and pressing OK without touching the slider leaves the offset exactly as it was.
void frmSetup::VolumeFromSlider() { saver_.settings.VolumeOffset = VolumeSlider.Value() - 4000; }

void frmSetup::picVolumeContainer_MouseDown(int button, int, float x, float y) {
    if (button != 1) return;
    const forms::Rect handle = picVolumeHandle.place();
    // The click is relative to the track, but SlideMove expects a position relative to the handle.
    // A click at 60 with the handle at 20 passes 40, and the handle's left edge lands at 55, which
    // puts its centre, 5 pixels in, under the pointer.
    VolumeSlider.SlideMove(Pixel(x) - handle.x, Pixel(y) - handle.y);
    VolumeFromSlider();
}

void frmSetup::picVolumeHandle_MouseMove(int button, int, float x, float y) {
    if (button != 1) return;  // exactly the left button
    // Here the position is already relative to the handle, so nothing is subtracted. At x = 5, the
    // handle's centre, it stays put; at x = 15 it moves 10 pixels right, unless the track ends
    // first.
    VolumeSlider.SlideMove(Pixel(x), Pixel(y));
    VolumeFromSlider();
}

void ShowSettingsDialog(process::Process& saver, const std::function<forms::Form&()>& aboutBox) {
    frmSetup dialog(saver);
    // The function object is copied, but anything it refers to must outlive the modal show, since
    // the About button can call it at any time until then.
    dialog.AboutBox = aboutBox;
    dialog.load();
    // Comes after load, which runs Form_Load_ and leaves this box alone. A stored flag other than
    // 1 shows as unticked.
    dialog.chkPassword.setValue(saver.settings.PWProtected == 1 ? 1 : 0);
    dialog.showModal();
}

}  // namespace vorka::settings
