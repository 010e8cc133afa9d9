// A platform without a display, on a virtual clock: the saver's real engine and scenes run as they
// would on a screen, as fast as the machine allows, and every present reaches a frame sink instead
// of a window. The frame recorder and the whole-tick benchmarks run on it, as a game keeps a null
// video driver for its regression runs. Pictures load from files like the real platform's; there
// is no sound, no input and no other window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace vorka::headless {

struct Frame {
    uint32_t time = 0;  // virtual milliseconds
    const platform::Picture& screen;
    long long changedPixels = 0;  // what this present brought to the screen
    const std::vector<platform::Rect>& changed;  // the rectangles of the back buffer it brought
};

class HeadlessPlatform : public platform::Platform {
public:
    // seed: every draw of the random generator follows from it (the program's own seeding from
    // the clock is ignored, so a recording is the same every time).
    HeadlessPlatform(int width, int height, uint32_t seed);
    ~HeadlessPlatform() override;

    // Settings the program reads (application, key) -> value, section "Preferences".
    void setSetting(const std::string& app, const std::string& key, const std::string& value);
    // Called after every present with what the screen shows then.
    std::function<void(const Frame&)> onFrame;
    // Whether presents build the screen image (off: a present only counts the pixels it would
    // show, for timing the engine alone).
    bool keepScreen = true;
    // The program is asked to terminate at the first delivery point at or after this time.
    void terminateAt(uint32_t timeMs);
    // Thrown by endProgram: how the run ended.
    struct Ended {
        int exitCode;
    };
    uint32_t now() const;

    platform::Clock& clock() override;
    platform::Random& random() override;
    platform::WindowSystem& windows() override;
    platform::PictureLoader& pictures() override;
    platform::SoundSystem& sound() override;
    platform::SoundClaim& soundClaim() override;
    platform::SettingsStore& store() override;
    platform::FileSystem& files() override;
    platform::Processes& processes() override;
    platform::DrawProbe& probe() override;
    platform::System& system() override;

private:
    struct Services;
    std::unique_ptr<Services> s_;
};

}  // namespace vorka::headless
