/*
 * Runs the saver with no display, sound device or input, so that a recording depends on its size,
 * seed and settings and not on the machine's speed. Time is a counter that moves only when the
 * program sleeps or waits for events, and each present is handed to the owner's onFrame stamped
 * with that counter. A run ends in two steps: once the counter reaches the time set by
 * terminateAt, the next event delivery calls the handler given to onTerminationRequest, and
 * endProgram then throws Ended out to the caller. Picture files are still read from disk through
 * the classes shared with the Qt platform.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <tuple>

#include "forms/Form.h"
#include "platform/qt/PictureMemory.h"
#include "platform/qt/PosixFiles.h"
#include "platform/qt/QtPictures.h"
#include "platform/ScreenImage.h"

namespace vorka::headless {

namespace {

// Reading the time does not advance it, so a loop that polls timeGetTime without sleeping or
// waiting would spin forever.
class VirtualClock : public platform::Clock {
public:
    uint32_t timeGetTime() override { return ms; }
    void sleep(uint32_t d) override { ms += d; }
    // Fixed, and independent of ms: anything drawn from the date or hour comes out the same in
    // each recording.
    platform::WallTime now() override { return {2026, 12, 15, 12, 0, 0}; }
    uint32_t ms = 0;
};

class SeededRandom : public platform::Random {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}
    void seed(uint32_t) override {}  // the recording's seed stands
    float next() override {
        float v = dist_(engine_);
        // Rounding to float can make some library versions of the distribution return exactly 1.0,
        // which the interface rules out; a caller scaling by n would then get index n.
        return v < 1.0f ? v : 0.0f;
    }

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<float> dist_{0.0f, 1.0f};
};

class NoSound : public platform::SoundSystem {
public:
    // Fails as a machine without a sound device does, so the caller takes its ordinary silent
    // path.
    std::unique_ptr<platform::SoundDevice> createDevice() override { throw RuntimeError(err::SoundNoDriver); }
};

// A recording has no display to share with anyone.
class OnlyOneOnTheDisplay : public platform::SoundClaim {
public:
    bool claimDisplaySound() override { return true; }
};

class MemoryStore : public platform::SettingsStore {
public:
    std::string get(const std::string& app, const std::string& section, const std::string& key) override {
        auto it = values.find({app, section, key});
        // Looks up with find, not operator[], so reading a missing key adds no entry.
        return it == values.end() ? std::string() : it->second;
    }
    void set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override {
        values[{app, section, key}] = value;
    }
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
};

class NoProcesses : public platform::Processes {
public:
    bool openDocument(const std::string&) override { return false; }
};

class NoProbe : public platform::DrawProbe {
public:
    void surfaceOperation(const platform::BlitRecord&) override {}
};

}  // namespace

class HeadlessWindows : public platform::WindowSystem {
public:
    HeadlessWindows(HeadlessPlatform& owner, VirtualClock& clock, int width, int height)
        : owner_(owner), clock_(clock), width_(width), height_(height) {
        screen_.width = width;
        screen_.height = height;
        screen_.pixels.assign(static_cast<size_t>(width) * height, 0);
    }
    void createView(forms::Form&) override {}
    void showView(forms::Form&, bool) override {}
    void hideView(forms::Form&) override {}
    void destroyView(forms::Form&) override {}
    void setTopmost(forms::Form&) override {}
    void setFocus(forms::Form&, const std::string&) override {}
    void deliverPendingEvents() override {
        // With terminateAt 5000, a sleep from 4990 to 5030 ends the run at the first delivery
        // after it. If no handler is registered yet, the request stays pending.
        if (terminate && clock_.ms >= terminateAt && !terminating_) {
            // Set before the call, because the handler may deliver events itself or leave by an
            // exception; either way it must not run twice.
            terminating_ = true;
            terminate();
        }
    }
    // No input will ever come, so the wait is over at once. A wait of 60000 adds just 1000, which
    // brings the caller back to check for termination instead of leaping far past it.
    void waitForEvents(uint32_t maxMs) override { clock_.ms += std::min<uint32_t>(maxMs, 1000); }
    int showCursor(bool show) override { return cursor_ += show ? 1 : -1; }
    void messageBox(const std::string& text, const std::string& title, int) override {
        std::string t = text;
        std::replace(t.begin(), t.end(), '\r', '\n');
        std::fprintf(stderr, "%s: %s\n", title.c_str(), t.c_str());
    }
    bool findWindow(const std::string&) override { return false; }
    platform::ScreenMetrics screen() override { return {width_, height_, 15, 15}; }
    void setScreenSaverRunning(bool) override {}
    std::shared_ptr<uint32_t> frameMemory(int, int) override { return nullptr; }
    void present(forms::Form&, const platform::PixelView& source, int x, int y,
                 const std::vector<platform::Rect>& changed) override {
        // Without keepScreen the copying is saved and frames carry the initial black picture;
        // their time, area and rectangles are still right.
        if (owner_.keepScreen) platform::ApplyPresent(screen_, source, x, y, changed);
        long long area = 0;
        // Rectangles are neither clipped nor merged: two of 115 x 106 count 24380 pixels even
        // where they overlap.
        for (const platform::Rect& r : changed) area += static_cast<long long>(r.w) * r.h;
        if (owner_.onFrame) owner_.onFrame(Frame{clock_.ms, screen_, area, changed});
    }
    bool isWindow(uint64_t) override { return false; }
    platform::Rect clientRect(uint64_t) override { return {}; }
    void reparent(forms::PictureBox&, uint64_t) override {}
    void embedIn(uint64_t) override {}

    std::function<void()> terminate;
    uint32_t terminateAt = UINT32_MAX;

private:
    HeadlessPlatform& owner_;
    VirtualClock& clock_;
    int width_, height_;
    platform::Picture screen_;
    int cursor_ = 0;
    bool terminating_ = false;
};

class HeadlessSystem : public platform::System {
public:
    explicit HeadlessSystem(HeadlessWindows& windows) : windows_(windows) {}
    int32_t platformId() override { return 1; }
    // The process lives on, and the exception unwinds to whoever drives the recording. A catch
    // (...) on the way must rethrow it, or the saver would carry on after its end.
    [[noreturn]] void endProgram(int exitCode) override { throw HeadlessPlatform::Ended{exitCode}; }
    // One handler is kept; a later registration replaces it.
    void onTerminationRequest(std::function<void()> handler) override { windows_.terminate = std::move(handler); }
    // As the real platform does, so recorded runs keep the memory a real run keeps.
    void releaseFreedMemory() override { qtplatform::ReleaseFreedPictureMemory(); }

private:
    HeadlessWindows& windows_;
};

// Members are built in the order declared, whatever the initialiser list says: clock comes before
// windows, windows before system and files before pictures, since each later one holds a reference
// to the earlier.
struct HeadlessPlatform::Services {
    Services(HeadlessPlatform& owner, int width, int height, uint32_t seed)
        : random(seed), windows(owner, clock, width, height), system(windows) {}
    VirtualClock clock;
    SeededRandom random;
    HeadlessWindows windows;
    qtplatform::PosixFiles files;
    qtplatform::QtPictures pictures{files};
    NoSound sound;
    OnlyOneOnTheDisplay soundClaim;
    MemoryStore store;
    NoProcesses processes;
    NoProbe probe;
    HeadlessSystem system;
};

// The owner is still under construction here, so the services may store the reference but not use
// it yet.
HeadlessPlatform::HeadlessPlatform(int width, int height, uint32_t seed)
    : s_(std::make_unique<Services>(*this, width, height, seed)) {}

// Defined here because unique_ptr needs the complete Services type to delete it.
HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::setSetting(const std::string& app, const std::string& key, const std::string& value) {
    s_->store.values[{app, "Preferences", key}] = value;
}

uint32_t HeadlessPlatform::now() const { return s_->clock.ms; }

// An absolute time on the virtual clock, which starts at 0, not a delay from now.
void HeadlessPlatform::terminateAt(uint32_t timeMs) { s_->windows.terminateAt = timeMs; }

platform::Clock& HeadlessPlatform::clock() { return s_->clock; }
platform::Random& HeadlessPlatform::random() { return s_->random; }
platform::WindowSystem& HeadlessPlatform::windows() { return s_->windows; }
platform::PictureLoader& HeadlessPlatform::pictures() { return s_->pictures; }
platform::SoundSystem& HeadlessPlatform::sound() { return s_->sound; }
platform::SoundClaim& HeadlessPlatform::soundClaim() { return s_->soundClaim; }
platform::SettingsStore& HeadlessPlatform::store() { return s_->store; }
platform::FileSystem& HeadlessPlatform::files() { return s_->files; }
platform::Processes& HeadlessPlatform::processes() { return s_->processes; }
platform::DrawProbe& HeadlessPlatform::probe() { return s_->probe; }
platform::System& HeadlessPlatform::system() { return s_->system; }

}  // namespace vorka::headless
