// The seam between the saver and the machine it runs on. Everything outside src/platform talks to
// the OS only through these interfaces; src/platform/qt and src/platform/openal implement them for
// real, tests/support implements them deterministically for tests.
//
// Every failure leaves these interfaces as a RuntimeError carrying one of the numbers of
// platform/Errors.h.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace vorka::forms {
class Form;
class PictureBox;
}  // namespace vorka::forms

namespace vorka::platform {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// Pixels are 32-bit XRGB (0x00RRGGBB), rows top to bottom, the layout of QImage::Format_RGB32.
// A palettised file may come as one byte per pixel instead: `indices` holds width * height colour
// numbers into `palette` (256 XRGB colours) and `pixels` is empty. A scene's sheets are a quarter
// of the size that way.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height values, unless indexed
    std::vector<uint8_t> indices;  // width * height colour numbers, when indexed
    std::vector<uint32_t> palette;  // 256 colours, when indexed

    bool empty() const { return width <= 0 || height <= 0; }
    bool indexed() const { return !indices.empty(); }
    uint32_t at(int x, int y) const {
        const size_t i = static_cast<size_t>(y) * width + x;
        return indexed() ? palette[indices[i]] : pixels[i];
    }
};

// A read-only view of pixels owned elsewhere (the back buffer when presenting).
struct PixelView {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
};

// ---- Clock ----------------------------------------------------------------------------------
struct WallTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping modulo 2^32; take differences unsigned.
    virtual uint32_t timeGetTime() = 0;
    virtual void sleep(uint32_t ms) = 0;
    virtual WallTime now() = 0;
};

// ---- Random ---------------------------------------------------------------------------------
class Random {
public:
    virtual ~Random() = default;
    virtual void seed(uint32_t value) = 0;
    // Uniform single-precision value in [0, 1), strictly below 1.
    virtual float next() = 0;
};

// ---- Windows --------------------------------------------------------------------------------
// The screen in device pixels (the saver window's drawing area). Dialogs are laid out in design
// pixels, each shown as dialogScale x dialogScale device pixels: they place themselves on a screen
// of dialogWidthPx() x dialogHeightPx().
struct ScreenMetrics {
    int widthPx = 0;
    int heightPx = 0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    int dialogScale = 1;
    int dialogWidthPx() const { return dialogScale > 1 ? widthPx / dialogScale : widthPx; }
    int dialogHeightPx() const { return dialogScale > 1 ? heightPx / dialogScale : heightPx; }
};

// Lines of message box text are separated by a single carriage return.
inline constexpr char CR = '\r';

// Message box style values, combined by addition.
namespace mb {
inline constexpr int OkOnly = 0;
inline constexpr int Critical = 16;
inline constexpr int SystemModal = 4096;
inline constexpr int GeneralError = SystemModal + Critical;  // 4112
}  // namespace mb

// Creates and drives the on-screen views of forms (see src/forms). The views forward user input
// to Form::deliver(); the form models own all behaviour.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Views. createView is called when a form loads, destroyView when it unloads. A view follows
    // the model's change notifications (text, enabled, visible, place, pictures...).
    virtual void createView(forms::Form& form) = 0;
    virtual void showView(forms::Form& form, bool modal) = 0;
    virtual void hideView(forms::Form& form) = 0;
    virtual void destroyView(forms::Form& form) = 0;
    virtual void setTopmost(forms::Form& form) = 0;
    virtual void setFocus(forms::Form& form, const std::string& control) = 0;

    // Hands every pending input event to its form (Form::deliver) and returns.
    virtual void deliverPendingEvents() = 0;
    // Blocks until input may be pending or maxMs have passed (the fake advances its clock).
    virtual void waitForEvents(uint32_t maxMs) = 0;

    // Pointer display count, ShowCursor semantics: returns the new count.
    virtual int showCursor(bool show) = 0;

    // A modal message box; text lines are separated by CR (13). Returns when it is closed.
    virtual void messageBox(const std::string& text, const std::string& title, int style) = 0;

    // Is there a top-level window (visible or hidden) with exactly this caption, ours or another
    // process's?
    virtual bool findWindow(const std::string& caption) = 0;

    virtual ScreenMetrics screen() = 0;

    // The screen-saver-running mark: while set, the desktop may not switch away from the saver
    // (on X11 the keyboard and pointer are grabbed by the saver window).
    virtual void setScreenSaverRunning(bool running) = 0;

    // Memory for a width x height back buffer that presents can show without copying it (shared
    // with the display server), or null when there is no such thing: the caller then uses its own.
    virtual std::shared_ptr<uint32_t> frameMemory(int width, int height) = 0;
    // Shows the rectangles `changed` (in source coordinates) of the pixels at (x, y) of the form's
    // client area; the rest of the window keeps what it showed. The window may draw straight from
    // the source's memory (when it is exposed again, for instance), so the source must stay valid
    // until the next present. Failures: err::SurfaceLost, err::SurfaceBusy, ...
    virtual void present(forms::Form& form, const PixelView& source, int x, int y,
                         const std::vector<Rect>& changed) = 0;

    // Foreign windows, for the preview inside a host window given by its id.
    virtual bool isWindow(uint64_t windowId) = 0;
    virtual Rect clientRect(uint64_t windowId) = 0;
    // Moves the picture box into the foreign window (as a child at 0,0) or back into its form
    // (windowId 0). A close request from the host reaches the box as InputEvent::Close.
    virtual void reparent(forms::PictureBox& box, uint64_t windowId) = 0;

    // From now on every window of the program lives inside the foreign window (0: the root
    // window), which is its whole screen: screen() gives that window's size, a maximized form
    // fills it, nothing grabs input, and no input reaches the forms (its owner, a screen-saver
    // daemon, deals with input). Message boxes are written to standard error instead of waiting.
    virtual void embedIn(uint64_t windowId) = 0;
};

// ---- Pictures -------------------------------------------------------------------------------
// Pictures carried inside the program (compiled-in resources).
enum class CarriedPicture {
    BetweenScenes,     // 320 x 240
    TorchFrames,       // 5 x 3 cells of 115 x 106
    IdleFrames,        // 5 x 4 cells of 115 x 106
    PreviewTitle,      // 125 x 94
    SetupBackground,   // 348 x 420
    EnterPassBackground,  // 275 x 143
    WrongPassBackground,  // 200 x 150
    AboutBackground,   // 488 x 319
    AboutImage,        // 79 x 90
};

// Several pictures loaded at once: one for each file up to the first that failed, and that
// failure (null when all loaded).
struct PictureBatch {
    std::vector<Picture> pictures;
    std::exception_ptr failure;
};

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Loads a BMP or GIF file (name resolved case-insensitively). err::FileNotFound when missing
    // or not a regular file, err::InvalidPicture when it cannot be decoded.
    virtual Picture load(const std::string& path) = 0;
    // Loads files in the order given, stopping at the first that fails; a platform may decode
    // them side by side.
    virtual PictureBatch loadAll(const std::vector<std::string>& paths) {
        PictureBatch batch;
        for (const std::string& path : paths) {
            try {
                batch.pictures.push_back(load(path));
            } catch (...) {
                batch.failure = std::current_exception();
                break;
            }
        }
        return batch;
    }
    virtual Picture carried(CarriedPicture which) = 0;
};

// ---- Sound ----------------------------------------------------------------------------------
namespace snd {
inline constexpr uint32_t StatusPlaying = 1;
inline constexpr uint32_t StatusLost = 2;
inline constexpr uint32_t PlayLooping = 1;
}  // namespace snd

class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual uint32_t status() = 0;
    virtual void stop() = 0;
    virtual void setPosition(uint32_t position) = 0;
    virtual void restore() = 0;
    // Hundredths of a decibel, -10000 (silent) to 0 (full).
    virtual void setVolume(int32_t hundredthsDb) = 0;
    virtual void play(uint32_t flags) = 0;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    virtual void setCooperativeLevel(uint64_t windowId, int level) = 0;
    // A stopped buffer at position 0 holding the file's samples. err::FileNotFound when missing,
    // err::SoundBadFormat when the file cannot be decoded.
    virtual std::shared_ptr<SoundBuffer> createBuffer(const std::string& wavePath) = 0;
    // A buffer that plays the same samples independently (the samples are shared, not copied).
    virtual std::shared_ptr<SoundBuffer> duplicate(const std::shared_ptr<SoundBuffer>& original) = 0;
};

class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // Opens the default device. err::SoundNoDriver when there is none, err::SoundAllocated when it
    // is in use by another program.
    virtual std::unique_ptr<SoundDevice> createDevice() = 0;
};

// A screen-saver daemon starts one program per monitor, all on one display and one pair of
// speakers: only one of them may play sound.
class SoundClaim {
public:
    virtual ~SoundClaim() = default;
    // Claims the sound of this process's display: true for the first process on the display to
    // ask (asking again keeps the answer), false while another one holds it. The claim lasts as long
    // as the process.
    virtual bool claimDisplaySound() = 0;
};

// ---- Settings store -------------------------------------------------------------------------
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // A missing key reads as the empty text.
    virtual std::string get(const std::string& app, const std::string& section, const std::string& key) = 0;
    // Writes one key; the change is durable when the call returns.
    virtual void set(const std::string& app, const std::string& section, const std::string& key,
                     const std::string& value) = 0;

    // While a reading is held, gets may all come from one reading of the store: a caller that
    // reads many keys at once reads the store once and sees one version of it (with its own
    // writes). Readings nest; hold one through HeldReading.
    virtual void holdReading() {}
    virtual void releaseReading() {}
};

// Holds a reading of a settings store for a scope.
class HeldReading {
public:
    explicit HeldReading(SettingsStore& store) : store_(store) { store_.holdReading(); }
    ~HeldReading() { store_.releaseReading(); }
    HeldReading(const HeldReading&) = delete;
    HeldReading& operator=(const HeldReading&) = delete;

private:
    SettingsStore& store_;
};

// ---- Files ----------------------------------------------------------------------------------
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The on-disk path for a name: the exact name if it exists, else the first case-insensitive
    // match of its file name in its directory; empty when there is none.
    virtual std::string resolve(const std::string& path) = 0;
    // The on-disk file name (no directory) of the first file matching path's file name without
    // regard to case; empty when there is none. err::PathNotFound when the directory cannot be
    // searched.
    virtual std::string lookupName(const std::string& path) = 0;
    // Appends text and a CR LF to a file, creating it; never follows a symbolic link and writes
    // only to a regular file. Best effort: returns false when it could not write.
    virtual bool appendLine(const std::string& path, const std::string& text) = 0;
};

// ---- Processes ------------------------------------------------------------------------------
class Processes {
public:
    virtual ~Processes() = default;
    // Opens a document with the desktop's viewer, without a shell; does not wait.
    virtual bool openDocument(const std::string& path) = 0;
};

// ---- Drawing probe --------------------------------------------------------------------------
// The display engine reports each surface operation here before doing it. The real platform
// ignores it; the fake records it and may fail it with an injected error.
struct BlitRecord {
    enum class Op { Blt, BltFast, DrawPicture, ColorKey, CreateSurface };
    Op op = Op::Blt;
    std::string destination;  // surface name: "back buffer", a file name, ...
    std::string source;
    Rect dst;
    Rect src;
    uint32_t flags = 0;
};

class DrawProbe {
public:
    virtual ~DrawProbe() = default;
    virtual void surfaceOperation(const BlitRecord& record) = 0;
};

// ---- System ---------------------------------------------------------------------------------
class System {
public:
    virtual ~System() = default;
    // Operating-system platform number; 2 stands for systems where the saver must not set the
    // running mark itself.
    virtual int32_t platformId() = 0;
    // Ends the whole process; never returns. The real side syncs the store and releases grabs.
    [[noreturn]] virtual void endProgram(int exitCode) = 0;
    // Runs the handler at the next delivery point after the process is asked to terminate
    // (SIGTERM, SIGINT, SIGHUP on the real side).
    virtual void onTerminationRequest(std::function<void()> handler) = 0;
    // Gives the memory the process has freed back to the operating system. Called once a scene has
    // let go of its pictures: what it freed would otherwise stay with the process, and the scenes'
    // differing sizes leave holes that add up over the hours a saver runs.
    virtual void releaseFreedMemory() = 0;
};

// ---- The whole platform ---------------------------------------------------------------------
class Platform {
public:
    virtual ~Platform() = default;
    virtual Clock& clock() = 0;
    virtual Random& random() = 0;
    virtual WindowSystem& windows() = 0;
    virtual PictureLoader& pictures() = 0;
    virtual SoundSystem& sound() = 0;
    virtual SoundClaim& soundClaim() = 0;
    virtual SettingsStore& store() = 0;
    virtual FileSystem& files() = 0;
    virtual Processes& processes() = 0;
    virtual DrawProbe& probe() = 0;
    virtual System& system() = 0;
};

}  // namespace vorka::platform
