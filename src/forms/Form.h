// Forms: windows written as models. A concrete window (the saver window, the settings dialog...)
// derives from Form, holds its controls as members and wires their events to handlers named
// control_event. The platform builds a view per loaded form and hands user input back through
// deliver(); the same path is driven by scripts in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/Controls.h"
#include "platform/Platform.h"

namespace vorka::forms {

// Virtual-key codes used by the saver and by input scripts.
namespace vk {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Multiply = 106;  // keypad *
inline constexpr int Add = 107;       // keypad +
inline constexpr int Subtract = 109;  // keypad -
}  // namespace vk

// Mouse buttons, as the handlers receive them.
namespace button {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
}  // namespace button

// One piece of user input for a form. `control` names the control it is aimed at; empty means the
// form itself (or, for keys, whatever has the focus).
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseMove,
        Click,     // a button, check box or label was clicked
        SetText,   // the user edited a text box: `text` is its new content
        SetValue,  // the user moved a scroll bar: `value` is its new value
        Focus,     // `control` received the focus
        Activate,  // the form became the active window
        Close,     // the window system asks the form (or a hosted picture box) to close
    };
    Kind kind = Kind::KeyDown;
    std::string control;
    int key = 0;  // virtual-key code
    int shift = 0;
    int button = 0;
    float x = 0, y = 0;  // pixels, relative to the control (or the form's client area)
    SecretText text;  // typed text may be a password: it is zeroed wherever a copy of it ends
    int value = 0;
};

enum class BorderStyle { None, FixedDialog, Sizable };

class Form {
public:
    Form(Application& app, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& app() const { return app_; }
    const std::string& name() const { return name_; }

    // ---- appearance ----
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    const Rect& place() const { return place_; }  // pixels; w,h = client size
    void setPlace(Rect r);
    void move(int x, int y) { setPlace({x, y, place_.w, place_.h}); }
    const Picture& background() const { return background_; }
    void setBackground(Picture p);
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t c) { backColor_ = c; }
    Font font;
    BorderStyle border = BorderStyle::FixedDialog;
    bool controlBox = true;
    bool showInTaskbar = true;
    bool keyPreview = false;
    bool maximized = false;
    bool waitCursor = false;
    // How many device pixels, each way, one pixel of the form's design takes on the screen. 0
    // leaves it to the window system: the desktop's scale for a dialog, 1 for the full-screen
    // window. Read when the form's view is made (on load).
    int scale = 0;

    // ---- lifecycle ----
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    bool topmost() const { return topmost_; }
    // Loads the form if needed (runs Form_Load once per load).
    void load();
    void show();
    // Shows the form and delivers events until it is hidden or unloaded.
    void showModal();
    void hide();
    // Runs QueryUnload and Unload, then removes the view. A form can be loaded again later.
    void unload();
    void makeTopmost();
    void setFocus(const std::string& control);
    const std::string& focused() const { return focused_; }

    // ---- input ----
    // Dispatches one event to the handlers: Enter presses the default button, Escape the cancel
    // button, disabled and hidden controls get nothing.
    void deliver(const InputEvent& event);

    // ---- controls ----
    const std::vector<Control*>& controls() const { return controls_; }
    Control* control(const std::string& name) const;
    const std::vector<Timer*>& timers() const { return timers_; }

    std::function<void(Property)> onChanged;  // changes of the form itself (caption, place, picture), for the view
    void* view = nullptr;                                 // owned by the window system

    // ---- handlers a window may set ----
    std::function<void()> Form_Load;
    std::function<void()> Form_Unload;
    std::function<void()> Form_QueryUnload;
    std::function<void()> Form_Activate;
    std::function<void()> Form_GotFocus;
    std::function<void(int key, int shift)> Form_KeyDown;
    std::function<void(int key, int shift)> Form_KeyUp;
    std::function<void(int button, int shift, float x, float y)> Form_MouseDown;
    std::function<void(int button, int shift, float x, float y)> Form_MouseMove;

private:
    friend class Control;
    friend class Timer;
    void add(Control* c) { controls_.push_back(c); }
    void add(Timer* t) { timers_.push_back(t); }
    void remove(Timer* t);
    void remove(Control* c);
    // Takes the view down without running the form's handlers: the form is being destroyed, or
    // an error is leaving its modal loop.
    void dropView();
    void closeView();
    void deliverKey(const InputEvent& e);

    Application& app_;
    std::string name_;
    std::string caption_;
    Rect place_;
    Picture background_;
    uint32_t backColor_ = colour::ButtonFace;
    bool loaded_ = false;
    bool visible_ = false;
    bool modal_ = false;
    bool topmost_ = false;
    bool activated_ = false;
    std::string focused_;
    std::vector<Control*> controls_;
    std::vector<Timer*> timers_;
};

// The forms runtime of one process: event delivery, timers, and the platform behind them.
class Application {
public:
    explicit Application(platform::Platform& platform);

    platform::Platform& platform() const { return platform_; }
    platform::WindowSystem& windows() const { return platform_.windows(); }
    platform::Clock& clock() const { return platform_.clock(); }

    // Delivers pending input, then fires every timer that is due, each at most once.
    void doEvents();
    // Waits until input may be pending or the next timer is due.
    void waitForEvents();
    // Milliseconds until the next armed timer is due (0 when one is due), or `fallback` if none.
    uint32_t timeToNextTimer(uint32_t fallback) const;

    // Bookkeeping of loaded forms and armed timers.
    const std::vector<Form*>& loadedForms() const { return loaded_; }
    Form* findLoaded(const std::string& caption) const;

private:
    friend class Form;
    friend class Timer;
    void formLoaded(Form* f);
    void formUnloaded(Form* f);
    void timerCreated(Timer* t);
    void timerDestroyed(Timer* t);
    bool timerAlive(const Timer* t) const;

    platform::Platform& platform_;
    std::vector<Form*> loaded_;
    std::vector<Timer*> timers_;
};

}  // namespace vorka::forms
