// A deterministic platform for tests. Time is virtual (nothing ever waits on the real clock),
// input is scripted by virtual time or by delivery point, and every present, blit, sound call,
// message box, store write and log line is recorded. Errors can be injected at the n-th call of an
// operation.
//
// Lifetime: build the FakePlatform before the Application and the forms, so that it outlives them
// (forms tell the window system about their views when they are destroyed).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "forms/Form.h"
#include "platform/Platform.h"

namespace vorka::fake {

// Thrown by System::endProgram, so a test can watch a run end.
struct ProgramEnded {
    int exitCode;
};

// Thrown when the program waits for something that can never happen (a modal form with nothing
// scripted to close it) or runs past the virtual time limit.
struct TestStuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- building scripted input ------------------------------------------------------------------
forms::InputEvent keyDown(int vk, int shift = 0);
forms::InputEvent keyUp(int vk, int shift = 0);
forms::InputEvent mouseMove(float x, float y, int button = 0, int shift = 0);
forms::InputEvent mouseDown(int button, float x, float y, int shift = 0);
forms::InputEvent click(std::string control);
forms::InputEvent type(std::string control, std::string text);  // the text box's whole new content
forms::InputEvent scroll(std::string control, int value);       // a scroll bar moved to value
forms::InputEvent focus(std::string control);
forms::InputEvent activate();
forms::InputEvent close();
// The same event aimed at a control (mouse events on a picture box, a key on a text box...).
forms::InputEvent on(std::string control, forms::InputEvent e);

// A 64-bit FNV-1a hash of the pixels (in four interleaved lanes, for speed) and of the size.
uint64_t hashPixels(const platform::PixelView& view);
uint64_t hashPixels(const platform::Picture& picture);

class FakePlatform : public platform::Platform {
public:
    FakePlatform();
    ~FakePlatform() override;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // ---- platform::Platform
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

    // ---- configuration
    void setScreen(int widthPx, int heightPx, int twipsPerPixel = 15, int dialogScale = 1);  // default 1024 x 768
    void setPlatformId(int32_t id);                                     // default 1

    // ---- clock: virtual milliseconds, 0 at construction; Clock::sleep advances it
    uint32_t now() const { return now_; }
    void setTime(uint32_t ms) { now_ = ms; }
    void advance(uint32_t ms) { now_ += ms; }
    platform::WallTime wallTime;  // what Clock::now() returns
    // Virtual time the program may spend sleeping and waiting before TestStuck is thrown (a timer
    // that keeps a modal form alive forever). Default: one day.
    void setVirtualTimeLimit(uint64_t ms) { timeLimit_ = ms; }
    uint64_t virtualTimeWaited() const { return waited_; }

    // ---- random: queued values first, then a generator seeded by Random::seed (fixed start seed)
    void queueRandom(std::initializer_list<float> values);  // each must be in [0, 1)
    uint32_t seededWith() const { return seed_; }           // last Random::seed value (0 if none)
    int seedCalls() const { return seedCalls_; }
    int randomDraws() const { return draws_; }

    // ---- scripted input
    // An event goes to the loaded form named formName (Form::name()) or, when formName is empty,
    // to the active form: the most recently shown modal form still visible, else the most
    // recently shown or activated visible form. Events are delivered inside deliverPendingEvents,
    // in script order; an event whose form is not there is dropped and listed in droppedEvents.
    void at(uint32_t timeMs, forms::InputEvent e,
            std::string formName = "");  // first delivery point with now() >= timeMs
    void atDelivery(int n, forms::InputEvent e,
                    std::string formName = "");  // at the n-th deliverPendingEvents (1-based)
    int deliveries() const { return deliveries_; }
    std::vector<std::string> droppedEvents;  // human-readable descriptions
    // Showing a form that is not the active one makes the window system activate it: Activate is
    // delivered to it at the next delivery point, as is the form that becomes active when the
    // active one is hidden or unloaded. Switch off to deliver Activate only from scripts.
    bool autoActivate = true;

    // ---- windows
    int cursorCount() const { return cursor_; }
    bool screenSaverRunning() const { return running_; }
    std::vector<std::string> screenSaverRunningCalls;  // "set" / "clear", in order
    std::vector<std::string> topmostCalls;             // form names
    std::vector<std::string> shownForms;               // form names, " (modal)" appended for modal
    std::vector<std::string> viewLog;  // "create X", "show X", "show X (modal)", "hide X", "destroy X"
    std::vector<std::pair<std::string, std::string>> focusCalls;  // form, control
    // The loaded form with this name (most recently shown first), or null.
    forms::Form* loadedForm(const std::string& name) const;
    bool isVisible(const std::string& formName) const;
    // The form scripted events without a form name go to now, or null.
    forms::Form* activeForm() const;

    void addForeignWindow(std::string caption);  // a top-level window of another process
    void removeForeignWindow(const std::string& caption);
    uint64_t addHostWindow(platform::Rect client);  // a foreign window for the preview
    void destroyHostWindow(uint64_t id);
    // The host asks the picture box embedded in window id to close: an InputEvent::Close for the
    // box at the next delivery point (dropped if no box is embedded then).
    void sendHostClose(uint64_t id);
    void hostCloseAt(uint32_t timeMs, uint64_t id);
    // The host window goes away without a word, at the first delivery point at or after timeMs.
    void hostGoneAt(uint32_t timeMs, uint64_t id);
    // The host window takes a new size, at the first delivery point at or after timeMs; when the
    // program is embedded in it, the screen takes that size too.
    void hostResizedAt(uint32_t timeMs, uint64_t id, int width, int height);
    // The window the program embedded itself in (WindowSystem::embedIn), if it did.
    std::optional<uint64_t> embeddedHost;
    // The process is asked to terminate: the program's handler runs at the first delivery point at
    // or after timeMs.
    void terminateAt(uint32_t timeMs);
    // The picture box now embedded in host window id, or null.
    forms::PictureBox* embeddedIn(uint64_t id) const;
    struct ReparentRecord {
        std::string form, box;
        uint64_t window;
    };
    std::vector<ReparentRecord> reparentCalls;

    struct MessageBoxRecord {
        std::string text, title;
        int style;
        uint32_t time;
    };
    std::vector<MessageBoxRecord> messageBoxes;
    // Runs while the box is open (findWindow sees its title then); the box then closes with OK.
    std::function<void(const MessageBoxRecord&)> whileMessageBoxOpen;
    uint32_t messageBoxOpenMs = 0;  // virtual time a message box stays open

    struct PresentRecord {
        std::string form;
        int x, y, w, h;
        uint32_t time;
        uint64_t hash;
        std::vector<platform::Rect> changed;
    };
    std::vector<PresentRecord> presents;
    platform::Picture lastPresented;  // copy of the last presented pixels
    // What each form's window shows: only the changed rectangles of each present reach it, as on a
    // real screen, so it can be compared with what a present of everything would show.
    std::map<std::string, platform::Picture> screens;
    // Runs after each present that reached the screen.
    std::function<void()> afterPresent;

    // ---- drawing probe
    std::vector<platform::BlitRecord> blits;
    void clearBlits() { blits.clear(); }

    // ---- pictures and other files of the in-memory file system
    void addPicture(std::string path, platform::Picture p);
    void addPicture(std::string path, int width, int height);  // a synthetic picture of that size
    void addFile(std::string path);                            // exists, no contents; not a picture
    void addSymlink(std::string path);                         // appendLine refuses it
    void setCarried(platform::CarriedPicture which, platform::Picture p);  // override the synthetic one
    // A carried picture's synthetic pixels: never 0 (so never the colour key), unique per picture.
    static platform::Picture syntheticPicture(int width, int height, uint32_t tag);
    std::vector<std::string> loadedPictures;  // resolved paths, in load order
    // Each time the program gave its freed memory back: how many pictures had been loaded then.
    std::vector<size_t> memoryReleases;

    // ---- sound
    void addWave(std::string path, uint32_t durationMs);  // a decodable wave of that length
    void addBadWave(std::string path);                    // exists, createBuffer fails with SoundBadFormat
    struct SoundCall {
        uint32_t time;
        std::string file;  // the path given to createBuffer
        int buffer;        // 0 for the original, 1.. for duplicates in creation order per file
        std::string
            op;  // "create", "duplicate", "stop", "setPosition", "restore", "setVolume", "play", "status"
        int32_t value;  // position, volume, play flags or returned status; else 0
    };
    std::vector<SoundCall> soundCalls;
    int devicesCreated() const { return devices_; }
    // A buffer plays from play() until its wave's duration has elapsed on the virtual clock
    // (forever when looping) or stop(); stop() keeps the position; setPosition(0) rewinds.
    // Positions are in milliseconds of the wave.
    bool isPlaying(const std::string& file, int buffer = 0) const;
    int volumeOf(const std::string& file, int buffer = 0) const;  // last setVolume, 0 when never set
    int buffersCreated(const std::string& file) const;            // original and duplicates
    // Every buffer reports StatusLost and refuses play() with SoundBufferLost until restored.
    void loseSoundBuffers();
    std::vector<SoundCall> soundCallsOf(const std::string& op) const;
    // What SoundClaim::claimDisplaySound answers. The default, true, is a display with no other
    // program of ours on it (the usual case); a test of a second monitor's instance sets false.
    bool displaySoundFree = true;
    int soundClaims = 0;  // how often the claim was asked for

    // ---- settings store
    std::map<std::tuple<std::string, std::string, std::string>, std::string> storeValues;
    struct StoreWrite {
        std::string app, section, key, value;
    };
    std::vector<StoreWrite> storeWrites;
    void setStore(std::string app, std::string section, std::string key, std::string value);
    std::string stored(std::string key, std::string app = "Unofficial Vorka 2 Screen Saver",
                       std::string section = "Preferences") const;
    int storeReadingsHeld = 0;    // readings of the store held now; releasing one not held throws
    int storeGetsInReadings = 0;  // gets made while one was held

    // ---- files
    std::map<std::string, std::string> fileContents;  // what appendLine wrote, by path
    void setReadOnly(std::string directory);          // appendLine under it returns false
    void setUnsearchable(std::string directory);      // lookupName under it throws PathNotFound
    bool exists(const std::string& path) const;       // exactly this name
    std::vector<std::string> openedDocuments;
    bool openDocumentResult = true;

    // ---- injected errors, thrown as RuntimeError(number) at the n-th call (1-based)
    // Operations: "present", "surface", "loadPicture", "createDevice", "setCooperativeLevel",
    // "createBuffer", "duplicate", "play", "stop", "status", "setPosition", "setVolume",
    // "restore", "storeGet", "storeSet", "lookupName", "showView", "createView". Another name
    // throws std::invalid_argument.
    void failAt(std::string operation, int nth, int32_t number);
    void failAlways(std::string operation, int32_t number);
    void clearFailures();
    int calls(const std::string& operation) const;  // how often it was called, failed calls included

    // ---- ending
    std::optional<int> exitCode;  // set by endProgram before it throws ProgramEnded

private:
    // The service objects behind Platform's accessors (FakeServices.h).
    class ClockImpl;
    class RandomImpl;
    class WindowsImpl;
    class PicturesImpl;
    class SoundImpl;
    class SoundClaimImpl;
    class DeviceImpl;
    class BufferImpl;
    class StoreImpl;
    class FilesImpl;
    class ProcessesImpl;
    class ProbeImpl;
    class SystemImpl;
    struct Services;

    void hit(const std::string& operation);  // counts a call and throws an injected error
    void programWaited(uint32_t ms);         // advances the clock on the program's behalf

    // Files
    enum class FileKind { Plain, Picture, Wave, BadWave, Symlink };
    struct FileEntry {
        FileKind kind = FileKind::Plain;
        platform::Picture picture;
        uint32_t durationMs = 0;
    };
    std::map<std::string, FileEntry> files_;
    std::set<std::string> readOnly_, unsearchable_;
    std::map<platform::CarriedPicture, platform::Picture> carried_;
    // The on-disk path for a name: exact first, then the first case-insensitive match of the file
    // name in the same directory (sorted by name); empty when none.
    std::string resolvePath(const std::string& path) const;
    const FileEntry* entry(const std::string& resolvedPath) const;

    // Clock and random
    uint32_t now_ = 0;
    uint64_t waited_ = 0;
    uint64_t timeLimit_ = 24ull * 3600 * 1000;
    std::vector<float> queued_;
    size_t queuedNext_ = 0;
    uint32_t seed_ = 0;
    int seedCalls_ = 0;
    uint64_t rng_;
    int draws_ = 0;

    // Windows
    platform::ScreenMetrics screen_{1024, 768, 15, 15};
    int32_t platformId_ = 1;
    int cursor_ = 0;
    bool running_ = false;
    struct View {
        forms::Form* form;
        uint64_t id;
        bool visible = false;
        bool modal = false;
        uint64_t shownSeq = 0;  // when last shown or activated
        uint64_t modalSeq = 0;  // when last shown modally (0: never)
    };
    std::vector<View> views_;
    uint64_t nextViewId_ = 1;
    uint64_t seq_ = 0;
    std::vector<std::string> foreignWindows_;
    std::vector<std::string> openBoxes_;  // titles of open message boxes
    struct Host {
        platform::Rect client;
        forms::PictureBox* box = nullptr;
        uint64_t boxView = 0;  // the view id of the box's form
    };
    std::map<uint64_t, Host> hosts_;
    uint64_t nextHost_ = 0x10000;

    struct Scripted {
        enum class When { Time, Delivery } when;
        uint32_t time = 0;
        int delivery = 0;
        forms::InputEvent event;
        std::string formName;     // empty: the active form
        uint64_t hostWindow = 0;  // a host close for the box in this window
        bool hostGone = false;    // ... or the end of that window
        std::optional<platform::Rect> hostSize;  // ... or its new size
        bool terminate = false;   // a termination request
        uint64_t viewId = 0;      // an activation of this view
        bool done = false;
    };
    std::vector<Scripted> script_;
    std::function<void()> terminationHandler_;
    int deliveries_ = 0;
    int delivering_ = 0;  // depth of nested deliverPendingEvents calls
    View* findView(const forms::Form& f);
    View* findView(uint64_t id);
    const View* activeView() const;
    void queueActivation(const View* v);
    bool due(const Scripted& s) const;
    void dispatch(const Scripted& s);
    std::string describe(const Scripted& s) const;

    // Sound
    struct BufferState {
        std::string file;
        int index = 0;
        uint32_t durationMs = 0;
        bool playing = false;
        bool looping = false;
        uint32_t basePosition = 0;  // position when play started or stop happened
        uint32_t playStart = 0;
        int32_t volume = 0;
        bool lost = false;
    };
    std::vector<std::shared_ptr<BufferState>> buffers_;
    std::map<std::string, int> duplicatesPerFile_;
    int devices_ = 0;
    void settle(BufferState& b) const;  // ends a finished non-looping play
    uint32_t positionOf(const BufferState& b) const;
    const BufferState* findBuffer(const std::string& file, int buffer) const;

    // Failures
    struct Failure {
        int count = 0;
        std::map<int, int32_t> at;
        std::optional<int32_t> always;
    };
    std::map<std::string, Failure> failures_;

    std::unique_ptr<Services> services_;
};

}  // namespace vorka::fake
