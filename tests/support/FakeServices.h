// The service objects of FakePlatform. Each is a thin shell over the state kept in FakePlatform,
// so tests inspect one object. Internal to tests/support.
#pragma once

#include "support/FakePlatform.h"

namespace vorka::fake {

// As a nested class it can reach the private members of FakePlatform, which is how each shell here
// works without accessors. sleep goes to programWaited, the same entry that waitForEvents and an
// open message box use, so a sleep is handled like those waits.
class FakePlatform::ClockImpl : public platform::Clock {
public:
    explicit ClockImpl(FakePlatform& f) : f_(f) {}
    uint32_t timeGetTime() override { return f_.now_; }
    void sleep(uint32_t ms) override { f_.programWaited(ms); }
    // Read from a field of its own; nothing is derived here from now_, so a test sets wall time
    // and tick count separately.
    platform::WallTime now() override { return f_.wallTime; }

private:
    FakePlatform& f_;
};

class FakePlatform::RandomImpl : public platform::Random {
public:
    explicit RandomImpl(FakePlatform& f) : f_(f) {}
    void seed(uint32_t value) override;
    float next() override;

private:
    FakePlatform& f_;
};

class FakePlatform::WindowsImpl : public platform::WindowSystem {
public:
    explicit WindowsImpl(FakePlatform& f) : f_(f) {}
    void createView(forms::Form& form) override;
    void showView(forms::Form& form, bool modal) override;
    void hideView(forms::Form& form) override;
    void destroyView(forms::Form& form) override;
    void setTopmost(forms::Form& form) override;
    void setFocus(forms::Form& form, const std::string& control) override;
    void deliverPendingEvents() override;
    void waitForEvents(uint32_t maxMs) override;
    int showCursor(bool show) override;
    void messageBox(const std::string& text, const std::string& title, int style) override;
    bool findWindow(const std::string& caption) override;
    platform::ScreenMetrics screen() override { return f_.screen_; }
    void embedIn(uint64_t windowId) override;
    // No frame memory is offered, whatever the size asked for, so a caller has to be ready for a
    // null pointer.
    std::shared_ptr<uint32_t> frameMemory(int, int) override { return nullptr; }
    void setScreenSaverRunning(bool running) override;
    void present(forms::Form& form, const platform::PixelView& source, int x, int y,
                 const std::vector<platform::Rect>& changed) override;
    // Looks the id up among the host windows, which addHostWindow adds and destroyHostWindow
    // removes. View ids come from another counter and are not consulted.
    bool isWindow(uint64_t windowId) override { return f_.hosts_.count(windowId) != 0; }
    platform::Rect clientRect(uint64_t windowId) override;
    void reparent(forms::PictureBox& box, uint64_t windowId) override;

private:
    FakePlatform& f_;
};

class FakePlatform::PicturesImpl : public platform::PictureLoader {
public:
    explicit PicturesImpl(FakePlatform& f) : f_(f) {}
    platform::Picture load(const std::string& path) override;
    platform::Picture carried(platform::CarriedPicture which) override;

private:
    FakePlatform& f_;
};

class FakePlatform::SoundImpl : public platform::SoundSystem {
public:
    explicit SoundImpl(FakePlatform& f) : f_(f) {}
    std::unique_ptr<platform::SoundDevice> createDevice() override;

private:
    FakePlatform& f_;
};

// createDevice hands devices out as unique_ptr, so the caller decides when one dies. The device
// keeps a plain reference to FakePlatform and must not be used after that object is gone.
class FakePlatform::DeviceImpl : public platform::SoundDevice {
public:
    explicit DeviceImpl(FakePlatform& f) : f_(f) {}
    void setCooperativeLevel(uint64_t windowId, int level) override;
    std::shared_ptr<platform::SoundBuffer> createBuffer(const std::string& wavePath) override;
    std::shared_ptr<platform::SoundBuffer> duplicate(
        const std::shared_ptr<platform::SoundBuffer>& original) override;

private:
    FakePlatform& f_;
};

class FakePlatform::BufferImpl : public platform::SoundBuffer {
public:
    // The state is shared, not owned outright: whoever else holds the pointer can still read it
    // after this buffer object has been destroyed.
    BufferImpl(FakePlatform& f, std::shared_ptr<BufferState> state) : f_(f), s_(std::move(state)) {}
    uint32_t status() override;
    void stop() override;
    void setPosition(uint32_t position) override;
    void restore() override;
    void setVolume(int32_t hundredthsDb) override;
    void play(uint32_t flags) override;
    // Returns a reference to the member itself; copy the pointer to keep the state beyond the life
    // of this buffer.
    const std::shared_ptr<BufferState>& state() const { return s_; }

private:
    void record(const char* op, int32_t value);
    FakePlatform& f_;
    std::shared_ptr<BufferState> s_;
};

class FakePlatform::StoreImpl : public platform::SettingsStore {
public:
    explicit StoreImpl(FakePlatform& f) : f_(f) {}
    std::string get(const std::string& app, const std::string& section, const std::string& key) override;
    void set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
    // A count rather than a flag, so two holds in a row leave it two higher than before.
    void holdReading() override { ++f_.storeReadingsHeld; }
    void releaseReading() override;

private:
    FakePlatform& f_;
};

class FakePlatform::FilesImpl : public platform::FileSystem {
public:
    explicit FilesImpl(FakePlatform& f) : f_(f) {}
    std::string resolve(const std::string& path) override { return f_.resolvePath(path); }
    std::string lookupName(const std::string& path) override;
    bool appendLine(const std::string& path, const std::string& text) override;

private:
    FakePlatform& f_;
};

class FakePlatform::ProcessesImpl : public platform::Processes {
public:
    explicit ProcessesImpl(FakePlatform& f) : f_(f) {}
    // Nothing is launched: the path is noted, and the answer is whatever the test put in
    // openDocumentResult. A path is noted even when that answer is false.
    bool openDocument(const std::string& path) override {
        f_.openedDocuments.push_back(path);
        return f_.openDocumentResult;
    }

private:
    FakePlatform& f_;
};

class FakePlatform::ProbeImpl : public platform::DrawProbe {
public:
    explicit ProbeImpl(FakePlatform& f) : f_(f) {}
    void surfaceOperation(const platform::BlitRecord& record) override {
        // Runs before the record is stored, so if hit throws, the blit does not appear in blits.
        f_.hit("surface");
        f_.blits.push_back(record);
    }

private:
    FakePlatform& f_;
};

class FakePlatform::SystemImpl : public platform::System {
public:
    explicit SystemImpl(FakePlatform& f) : f_(f) {}
    int32_t platformId() override { return f_.platformId_; }
    // The noreturn promise is kept by throwing. The exit code is stored first, so it can still be
    // read after ProgramEnded has unwound the program's frames. Code in between that catches
    // everything must rethrow, as messageBox does.
    [[noreturn]] void endProgram(int exitCode) override {
        f_.exitCode = exitCode;
        throw ProgramEnded{exitCode};
    }
    // There is one slot: a later handler replaces the earlier one, and an empty function leaves a
    // scripted termination without effect.
    void onTerminationRequest(std::function<void()> handler) override { f_.terminationHandler_ = std::move(handler); }
    // Notes how many pictures are loaded at the moment of the call; with three loaded, a 3 is
    // appended.
    void releaseFreedMemory() override { f_.memoryReleases.push_back(f_.loadedPictures.size()); }

private:
    FakePlatform& f_;
};

// One instance of each long-lived service, all bound to the same FakePlatform, which must outlive
// them. The constructors only store the reference and read nothing through it. Devices and buffers
// are not members, because they are created on request.
struct FakePlatform::Services {
    explicit Services(FakePlatform& f)
        : clock(f),
          random(f),
          windows(f),
          pictures(f),
          sound(f),
          store(f),
          files(f),
          processes(f),
          probe(f),
          system(f) {}
    ClockImpl clock;
    RandomImpl random;
    WindowsImpl windows;
    PicturesImpl pictures;
    SoundImpl sound;
    StoreImpl store;
    FilesImpl files;
    ProcessesImpl processes;
    ProbeImpl probe;
    SystemImpl system;
};

// Path helpers shared by the files, pictures and sound parts.
std::string directoryOf(const std::string& path);  // "" when there is none
std::string fileNameOf(const std::string& path);
bool sameIgnoringCase(const std::string& a, const std::string& b);
bool isUnder(const std::string& path, const std::string& directory);  // path inside directory (at any depth)

}  // namespace vorka::fake
