// The window system over Qt widgets (and X11 where Qt has no API). User input is queued and
// handed to the form models only inside deliverPendingEvents(), so the saver's handlers run at its
// own delivery points and never from inside Qt's event dispatch.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>
#include <map>
#include <string>

#include <QRect>

#include "forms/Form.h"
#include "platform/Platform.h"
#include "platform/qt/CaptionLocks.h"

class QWindow;
class QWidget;

namespace vorka::qtplatform {

class FormView;

class QtWindows : public platform::WindowSystem {
public:
    QtWindows();
    ~QtWindows() override;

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
    platform::ScreenMetrics screen() override;
    void setScreenSaverRunning(bool running) override;
    void present(forms::Form& form, const platform::PixelView& source, int x, int y,
                 const std::vector<platform::Rect>& changed) override;

    bool isWindow(uint64_t windowId) override;
    platform::Rect clientRect(uint64_t windowId) override;
    void reparent(forms::PictureBox& box, uint64_t windowId) override;
    void embedIn(uint64_t windowId) override;
    std::shared_ptr<uint32_t> frameMemory(int width, int height) override;

    // Device pixels to a design pixel of the forms made from now on, but for the full-screen saver
    // window: the desktop's scale (see ScaleFromDesktop); 1 to begin with.
    void setDialogScale(int scale) { dialogScale_ = scale > 1 ? scale : 1; }
    int dialogScale() const { return dialogScale_; }

    // Runs at the next delivery point after SIGTERM, SIGINT or SIGHUP.
    void setTerminationHandler(std::function<void()> handler);
    // The first of those signals that came, 0 before any.
    int terminationSignal() const { return terminationSignal_; }

    // Releases the input grab (before the program ends).
    void releaseGrab();
    // The view of a loaded form, or null.
    static FormView* viewOf(const forms::Form& form);
    // Input waiting for delivery.
    size_t pendingCount() const { return queue_.size(); }

private:
    struct Pending {
        forms::Form* form;
        forms::InputEvent event;
    };
    struct Hosted {
        QWindow* host = nullptr;
        uint64_t id = 0;
        bool closeSent = false;
    };

    void enqueue(forms::Form& form, const forms::InputEvent& event);
    // On Wayland a client cannot place its windows nor keep one above a full-screen one: the
    // full-screen saver window goes on the primary output (black covers on the others), and while
    // it shows, every other form of ours shows inside it, the way an embedded run shows its forms
    // inside the host.
    void showFullScreenOnWayland(FormView& view);
    void showInside(FormView& saver, FormView& view, bool modal);
    // Out of the saver window again, a window of its own (before the saver window goes).
    void takeOut(FormView& view);
    void forgetInside(const FormView& view);
    // The saver window's area: the host window when embedded, else the primary monitor.
    QRect fullArea() const;
    // Black windows over every other monitor while a full-screen form shows; their input counts
    // as the form's.
    void coverOtherMonitors(FormView& view);
    void uncover(const FormView& view);
    void tryGrab();
    void watchHosts();
    void unhost(forms::PictureBox& box);

    std::deque<Pending> queue_;
    std::map<forms::PictureBox*, Hosted> hosted_;
    std::map<const FormView*, std::vector<QWidget*>> covers_;
    bool embedded_ = false;
    mutable std::optional<QRect> area_;  // asked of the server once: the pointer handler wants it often
    uint64_t hostId_ = 0;
    QWindow* host_ = nullptr;
    std::function<void()> terminate_;
    bool terminationPending_ = false;
    int terminationSignal_ = 0;
    int signalPipe_[2] = {-1, -1};
    int cursorCount_ = 0;
    int dialogScale_ = 1;
    bool running_ = false;
    bool grabbed_ = false;
    FormView* grabView_ = nullptr;
    CaptionLocks captions_{CaptionLocks::PathForThisProcess()};
    FormView* waylandSaver_ = nullptr;       // the full-screen view the others show inside
    std::vector<FormView*> insideModal_;     // modal forms shown inside it, innermost last
};

}  // namespace vorka::qtplatform
