#include "sound/Sound.h"

#include <algorithm>

#include "forms/Form.h"
#include "process/BuildInfo.h"
#include "process/ErrorText.h"
#include "process/Process.h"
#include "process/WriteSetting.h"

namespace vorka::sound {

namespace {
using platform::CR;

// A number as the error log writes it: a blank in place of the sign when not negative, one after.
std::string LoggedNumber(int32_t value) {
    // For example, 2 becomes " 2 " and -5 becomes "-5 ".
    return (value >= 0 ? " " : "") + std::to_string(value) + " ";
}

std::string InitSoundErrorText(int32_t number, int32_t SRef) {
    std::string t = "Direct Sound Error:";
    t += CR;
    if (number == err::SoundNoDriver) {
        t += "DirectSound cannot find an audio device on this system. Please verify that your sound card and "
             "it's drivers are installed properly.";
        t += CR;
        t += "If you need further assistance, please copy down the following and report, via e-mail, to ";
    } else {
        t += "Please copy down the following and report, via e-mail, to ";
    }
    t += process::SupportAddress + ":";
    t += CR;
    t += CR;
    t += "Error " + std::to_string(number) + " in InitSound sub.";
    t += CR;
    t += "SRef = " + std::to_string(SRef);
    t += CR;
    t += CR;
    t += "Sound will be disabled for now so you can still use the screen saver. When you've solved the "
         "problem, "
         "sound can be re-enabled from the screen saver's settings window.";
    return t;
}

// The handle of the saver window as the sound device knows it.
uint64_t SaverWindowHandle(process::Process& saver) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(saver.saverWindow().view));
}
}  // namespace

clsSound& Sounds::named(const std::string& base) {
    auto it = sounds_.find(base);
    // Looking up first avoids building a clsSound for a name already present. Entries are never
    // removed, so the returned reference stays valid as long as the registry does.
    if (it == sounds_.end()) it = sounds_.emplace(base, std::make_unique<clsSound>(saver_)).first;
    return *it->second;
}

const clsSound* Sounds::find(const std::string& base) const {
    const auto it = sounds_.find(base);
    return it == sounds_.end() ? nullptr : it->second.get();
}

clsSound& Named(process::Process& saver, const std::string& base) {
    return saver.sounds().named(base);
}

void InitSound(process::Process& saver, uint64_t hWnd) {
    Sounds& sounds = saver.sounds();
    int32_t SRef = 0;
    try {
        SRef = 1;
        SRef = 2;
        sounds.SoundDevice = saver.platform.sound().createDevice();
        SRef = 3;
        sounds.SoundDevice->setCooperativeLevel(hWnd, 1);
    } catch (const RuntimeError& e) {
        sounds.SoundDevice.reset();
        saver.settings.SoundEnabled = 0;
        const int32_t n = e.number();
        if (n == err::SoundAllocated || n == err::SoundOtherAppHasPriority) {
            // Another program holds the device: this run is silent, the next one tries again.
            saver.AppendErrorLog(process::ErrorLogLine(saver.platform.clock().now(), n,
                                                     " in Initsound at SRef " + LoggedNumber(SRef)));
            return;
        }
        if (saver.run.HackMode) {
            // Inside a daemon nobody reads a box and the user did not choose this run: one line for
            // the daemon's log, and the user's setting stays for the next run, which may find the
            // device again.
            saver.PlainBox("sound is off for this run: error " + std::to_string(n) + " in InitSound at SRef " +
                           std::to_string(SRef));
            return;
        }
        try {
            process::WriteSoundDisabled(saver);
        } catch (const RuntimeError&) {
            // Recording it only spares the next run the same box; this run is silent either way.
        }
        saver.ShowMouse();
        saver.PlainBox(InitSoundErrorText(n, SRef));
        saver.HideMouse();
    }
}

void SetupSounds(process::Process& saver) {
    saver.run.LastRoutine = "SetupSounds";
    process::Settings& s = saver.settings;
    if (s.SoundEnabled != 1) return;
    // Another monitor's instance on this display plays the sound: this one is silent, as if sound
    // were off for this run alone.
    if (!saver.platform.soundClaim().claimDisplaySound()) {
        s.SoundEnabled = 0;
        return;
    }
    s.BackgroundNoise = 1;
    s.Thunder = 1;
    s.SoundEffects = 1;
    InitSound(saver, SaverWindowHandle(saver));
    Named(saver, Click).OpenSound(Click, 4, 0);
    Named(saver, Clunk).OpenSound(Clunk, 1, 0);
    Named(saver, Gate).OpenSound(Gate, 1, 0);
}

void VolumeKey(process::Process& saver, int key, bool& armed) {
    if (key != forms::vk::Subtract && key != forms::vk::Add) return;
    if (!armed) return;
    armed = false;
    int32_t& volume = saver.settings.VolumeOffset;
    if (key == forms::vk::Subtract) {
        volume = std::max(volume - VolumeStep, QuietestVolume);
    } else {
        volume = std::min(volume + VolumeStep, LoudestVolume);
    }
    AdjustBackgroundVolume(saver);
    Named(saver, Click).Play(0);
}

// The views refer to string literals and stay valid for the whole program. Scenes 16 to 18, and
// the -1 used before the first scene, get an empty one.
std::string_view BackgroundWave(int scene) {
    switch (scene) {
        case 1:
        case 9:
        case 11:
        case 15:
            return "sc1back";
        case 2:
            return "zombmoan";
        case 3:
        case 4:
            return "sc3back";
        case 5:
        case 8:
            return "sc5back";
        case 6:
            return "sc6back";
        case 7:
            return "sc7back";
        case 10:
            return "sc10back";
        case 12:
            return "sc12_5";
        case 13:
            return "windfly";
        case 14:
            return "wind2";
        default:
            return {};
    }
}

void AdjustBackgroundVolume(process::Process& saver) {
    const std::string_view wave = BackgroundWave(saver.run.SceneNumber);
    if (wave.empty()) return;
    // Only a sound that has been opened is restarted: a volume key pressed while a scene is still
    // loading would otherwise play an object that has no buffers yet.
    clsSound& background = Named(saver, std::string(wave));
    if (!background.opened()) return;
    background.StopBuffer();
    background.Play(1);
}

void PlayClunk(process::Process& saver) {
    Named(saver, Clunk).Play(0);
}

void StartGate(process::Process& saver) {
    Named(saver, Gate).Play(1);
}

void StopGate(process::Process& saver) {
    Named(saver, Gate).StopBuffer();
}

}  // namespace vorka::sound
