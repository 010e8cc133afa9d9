// The full-screen saver window: black, borderless, covering the screen; it receives the user's
// keys and mouse during a run and holds the scene timer.
#pragma once

#include <cstdint>
#include <functional>

#include "forms/Form.h"

namespace vorka::shell {

class Saver;

class frmScrnSavr : public forms::Form {
public:
    explicit frmScrnSavr(Saver& saver);

    forms::Timer SceneTimer;

    bool VolumeKeyArmed = true;
    // Last accepted pointer position in twips; 0 means not taken. 32-bit so that screens wider
    // than 2184 pixels cannot overflow it.
    int32_t MouseRefX = 0;
    int32_t MouseRefY = 0;

    // Filled by the sound and director subsystems when they are set up.
    std::function<void(int key)> VolumeKey;  // keypad minus (109) or plus (107)
    std::function<void()> SceneKey;          // keypad multiply, while a scene is ready
    std::function<void()> SceneTimerTick;

    // The exit request of the run: ends the program, or asks for the password first.
    void EndScreensaver();

private:
    void Form_Load_();
    void Form_KeyDown_(int key, int shift);
    void Form_KeyUp_(int key, int shift);
    void Form_MouseDown_(int button, int shift, float x, float y);
    void Form_MouseMove_(int button, int shift, float x, float y);
    void Form_QueryUnload_();

    Saver& saver_;
};

}  // namespace vorka::shell
