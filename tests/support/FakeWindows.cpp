// The fake window system: views as bookkeeping, scripted input delivered at delivery points,
// waiting as a jump of the virtual clock.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "support/FakePlatform.h"
#include "platform/ScreenImage.h"
#include "support/FakeServices.h"

namespace vorka::fake {

using forms::InputEvent;

namespace {
// There is no default case, so a compiler that checks switches over enums can point out a kind
// added later without a name here.
const char* kindName(InputEvent::Kind k) {
    using K = InputEvent::Kind;
    switch (k) {
        case K::KeyDown:
            return "KeyDown";
        case K::KeyUp:
            return "KeyUp";
        case K::MouseDown:
            return "MouseDown";
        case K::MouseMove:
            return "MouseMove";
        case K::Click:
            return "Click";
        case K::SetText:
            return "SetText";
        case K::SetValue:
            return "SetValue";
        case K::Focus:
            return "Focus";
        case K::Activate:
            return "Activate";
        case K::Close:
            return "Close";
    }
    return "?";
}
}  // namespace

// ---- views -------------------------------------------------------------------------------------

FakePlatform::View* FakePlatform::findView(const forms::Form& f) {
    // Compares addresses, not names, so two instances of one form stay apart. The result points
    // into views_, and adding or erasing a view may invalidate it; callers that change the list
    // keep the id instead.
    for (View& v : views_)
        if (v.form == &f) return &v;
    return nullptr;
}

// Ids come from a rising counter, so an id kept from a destroyed view finds nothing rather than a
// newer view.
FakePlatform::View* FakePlatform::findView(uint64_t id) {
    for (View& v : views_)
        if (v.id == id) return &v;
    return nullptr;
}

// A visible modal view beats every modeless one, however recent. With modal A shown at sequence 3
// and modeless B at 5, A stays active; were B modal too, B would be active and A would follow once
// B is hidden. Null when nothing is visible.
const FakePlatform::View* FakePlatform::activeView() const {
    const View* modal = nullptr;
    const View* recent = nullptr;
    for (const View& v : views_) {
        if (!v.visible) continue;
        if (v.modal && (!modal || v.modalSeq > modal->modalSeq)) modal = &v;
        // On equal sequence numbers the view later in the list wins.
        if (!recent || v.shownSeq >= recent->shownSeq) recent = &v;
    }
    return modal ? modal : recent;
}

forms::Form* FakePlatform::activeForm() const {
    const View* v = activeView();
    return v ? v->form : nullptr;
}

// Several loaded instances may share a name; the one shown last is taken, and on a tie the one
// added later. Hidden views count as well, since loaded does not mean visible.
forms::Form* FakePlatform::loadedForm(const std::string& name) const {
    const View* best = nullptr;
    for (const View& v : views_)
        if (v.form->name() == name && (!best || v.shownSeq >= best->shownSeq)) best = &v;
    return best ? best->form : nullptr;
}

// Answers for the single instance that loadedForm picks. When two instances share the name, the
// state of the most recently shown one decides.
bool FakePlatform::isVisible(const std::string& formName) const {
    const forms::Form* f = loadedForm(formName);
    if (!f) return false;
    for (const View& v : views_)
        if (v.form == f) return v.visible;
    return false;
}

void FakePlatform::queueActivation(const View* v) {
    Scripted s;
    s.when = Scripted::When::Delivery;
    // Falls due at the pass after the current count: queued while deliveries_ is 4, it is due at
    // 5. A handler running inside pass 4 therefore does not get it from that pass unless a nested
    // pass raises the count.
    s.delivery = deliveries_ + 1;
    s.event = activate();
    // Bound to the view id, not the name, so dispatch can discard it quietly if the view has been
    // destroyed by then.
    s.viewId = v->id;
    script_.push_back(std::move(s));
}

void FakePlatform::WindowsImpl::createView(forms::Form& form) {
    f_.hit("createView");
    // A second create for the same form adds no view and no log entry.
    if (f_.findView(form)) return;
    f_.views_.push_back(View{&form, f_.nextViewId_++});
    f_.viewLog.push_back("create " + form.name());
}

void FakePlatform::WindowsImpl::showView(forms::Form& form, bool modal) {
    f_.hit("showView");
    const View* before = f_.activeView();
    // The id is copied because the push_back below may move the views and leave the pointer
    // dangling.
    const uint64_t beforeId = before ? before->id : 0;
    View* v = f_.findView(form);
    // A form shown without an earlier createView gets its view here, and the log then holds no
    // "create" entry for it.
    if (!v) {
        f_.views_.push_back(View{&form, f_.nextViewId_++});
        v = &f_.views_.back();
    }
    v->visible = true;
    v->modal = modal;
    v->shownSeq = ++f_.seq_;
    // Takes the same number as shownSeq. A later activation raises shownSeq but not this, so it
    // cannot reorder the modal stack.
    if (modal) v->modalSeq = f_.seq_;
    const std::string entry = form.name() + (modal ? " (modal)" : "");
    f_.shownForms.push_back(entry);
    f_.viewLog.push_back("show " + entry);
    const View* after = f_.activeView();
    // Queues an activation when the active view has changed. Showing a modeless form while a modal
    // one is up, or showing the active form again, queues nothing.
    if (f_.autoActivate && after && after->id != beforeId) f_.queueActivation(after);
}

void FakePlatform::WindowsImpl::hideView(forms::Form& form) {
    View* v = f_.findView(form);
    if (!v) return;
    const View* before = f_.activeView();
    const uint64_t beforeId = before ? before->id : 0;
    v->visible = false;
    v->modal = false;
    f_.viewLog.push_back("hide " + form.name());
    // Hiding the active view passes activation to the next one in line; hiding the last visible
    // view leaves null here and queues nothing.
    const View* after = f_.activeView();
    if (f_.autoActivate && after && after->id != beforeId) f_.queueActivation(after);
}

void FakePlatform::WindowsImpl::destroyView(forms::Form& form) {
    View* v = f_.findView(form);
    if (!v) return;
    const View* before = f_.activeView();
    const uint64_t beforeId = before ? before->id : 0;
    // Kept because the erase below shifts the later views, after which neither v nor before may be
    // used.
    const uint64_t id = v->id;
    // Hosts holding a box of this form let go of it, so embeddedIn and scripted host closes do not
    // follow a pointer into a form that is going away.
    for (auto& [window, host] : f_.hosts_)
        if (host.boxView == id) host.box = nullptr, host.boxView = 0;
    f_.views_.erase(f_.views_.begin() + (v - f_.views_.data()));
    f_.viewLog.push_back("destroy " + form.name());
    const View* after = f_.activeView();
    if (f_.autoActivate && after && after->id != beforeId) f_.queueActivation(after);
}

void FakePlatform::WindowsImpl::setTopmost(forms::Form& form) {
    f_.topmostCalls.push_back(form.name());
}

void FakePlatform::WindowsImpl::setFocus(forms::Form& form, const std::string& control) {
    f_.focusCalls.emplace_back(form.name(), control);
}

// ---- scripted input ----------------------------------------------------------------------------

void FakePlatform::at(uint32_t timeMs, InputEvent e, std::string formName) {
    // The form name is resolved at dispatch, not now, so the form need not be loaded yet. An empty
    // name means whichever form is active at that moment.
    Scripted s;
    s.when = Scripted::When::Time;
    s.time = timeMs;
    s.event = std::move(e);
    s.formName = std::move(formName);
    script_.push_back(std::move(s));
}

// n is an absolute pass count, compared with >=. If n has already been reached, the event goes out
// in the next pass instead of being missed.
void FakePlatform::atDelivery(int n, InputEvent e, std::string formName) {
    Scripted s;
    s.when = Scripted::When::Delivery;
    s.delivery = n;
    s.event = std::move(e);
    s.formName = std::move(formName);
    script_.push_back(std::move(s));
}

// Goes to the form whose box sits in this host when the next pass runs, not to the one embedded at
// the time of this call.
void FakePlatform::sendHostClose(uint64_t id) {
    Scripted s;
    s.when = Scripted::When::Delivery;
    s.delivery = deliveries_ + 1;
    s.event = close();
    s.hostWindow = id;
    script_.push_back(std::move(s));
}

void FakePlatform::hostCloseAt(uint32_t timeMs, uint64_t id) {
    Scripted s;
    s.when = Scripted::When::Time;
    s.time = timeMs;
    s.event = close();
    s.hostWindow = id;
    script_.push_back(std::move(s));
}

void FakePlatform::terminateAt(uint32_t timeMs) {
    Scripted s;
    s.when = Scripted::When::Time;
    s.time = timeMs;
    // Replaces the event: dispatch tests this flag first and calls the termination handler instead
    // of delivering to a form.
    s.terminate = true;
    script_.push_back(std::move(s));
}

void FakePlatform::WindowsImpl::embedIn(uint64_t windowId) {
    f_.embeddedHost = windowId;
    // The host's client size becomes the screen size the program sees, while twips per pixel stay.
    // With an unknown id the host is still noted, but the metrics do not change.
    if (auto it = f_.hosts_.find(windowId); it != f_.hosts_.end())
        f_.screen_ = {it->second.client.w, it->second.client.h, f_.screen_.twipsPerPixelX, f_.screen_.twipsPerPixelY};
}

void FakePlatform::hostGoneAt(uint32_t timeMs, uint64_t id) {
    Scripted s;
    s.when = Scripted::When::Time;
    s.time = timeMs;
    s.hostWindow = id;
    s.hostGone = true;
    script_.push_back(std::move(s));
}

void FakePlatform::hostResizedAt(uint32_t timeMs, uint64_t id, int width, int height) {
    Scripted s;
    s.when = Scripted::When::Time;
    s.time = timeMs;
    s.hostWindow = id;
    // Replaces the whole client rectangle when dispatched, so an earlier origin becomes 0,0.
    s.hostSize = platform::Rect{0, 0, width, height};
    script_.push_back(std::move(s));
}

bool FakePlatform::due(const Scripted& s) const {
    if (s.when == Scripted::When::Delivery) return deliveries_ >= s.delivery;
    // The signed difference works across the wrap: with time 0xFFFFFFF0 and now_ 0x10 it is 32, so
    // the event is due; with time 100 and now_ 40 it is -60, so it is not. An event must lie no
    // more than 2^31 ms ahead, or it looks past.
    return static_cast<int32_t>(now_ - s.time) >= 0;  // modulo 2^32, like the program's own clock
}

// Words the entry for droppedEvents. The reasons in brackets are fixed text that fits the cases
// where dispatch found no receiver, so it should not be used for events that were delivered.
std::string FakePlatform::describe(const Scripted& s) const {
    std::string d = kindName(s.event.kind);
    if (!s.event.control.empty()) d += " on " + s.event.control;
    if (s.event.kind == InputEvent::Kind::KeyDown || s.event.kind == InputEvent::Kind::KeyUp)
        d += " key " + std::to_string(s.event.key);
    if (s.hostWindow)
        d += " from host window " + std::to_string(s.hostWindow) + " (nothing embedded)";
    else
        d +=
            s.formName.empty() ? " to the active form (none visible)" : " to " + s.formName + " (not loaded)";
    d += s.when == Scripted::When::Time ? " scripted at " + std::to_string(s.time) + " ms"
                                        : " scripted at delivery " + std::to_string(s.delivery);
    // Prints the clock at the time of the drop, which can be later than the scripted time.
    d += ", due at " + std::to_string(now_) + " ms";
    return d;
}

// The order of the tests matters: a host's removal and resize also carry hostWindow, so they must
// be handled before the general host branch, which would pass them to the box's form as input.
void FakePlatform::dispatch(const Scripted& s) {
    if (s.terminate) {
        if (terminationHandler_) terminationHandler_();
        return;
    }
    if (s.hostGone) {
        destroyHostWindow(s.hostWindow);
        return;
    }
    if (s.hostSize) {
        auto it = hosts_.find(s.hostWindow);
        if (it == hosts_.end()) throw std::invalid_argument("a resize scripted for host window " +
                                                       std::to_string(s.hostWindow) + ", which is not there");
        it->second.client = *s.hostSize;
        // Only the embedded host's size feeds the screen metrics. No form is told; the program
        // sees the new size when it next asks for it.
        if (embeddedHost == s.hostWindow) screen_.widthPx = s.hostSize->w, screen_.heightPx = s.hostSize->h;
        return;
    }
    if (s.hostWindow) {
        auto it = hosts_.find(s.hostWindow);
        if (it == hosts_.end() || !it->second.box) {
            droppedEvents.push_back(describe(s));
            return;
        }
        forms::PictureBox* box = it->second.box;
        box->form().deliver(on(box->name(), s.event));
        return;
    }
    View* v = nullptr;
    // The target is found by view id for queued activations, by the active view when no form is
    // named, or else by name. The last two end in droppedEvents when nothing matches.
    if (s.viewId) {
        v = findView(s.viewId);
        if (!v) return;  // an activation for a form that has gone meanwhile
    } else if (s.formName.empty()) {
        v = const_cast<View*>(activeView());
    } else if (forms::Form* f = loadedForm(s.formName)) {
        v = findView(*f);
    }
    if (!v) {
        droppedEvents.push_back(describe(s));
        return;
    }
    forms::Form* form = v->form;
    // The activated form becomes the most recently shown, which affects activeView and loadedForm
    // from here on, including inside the handler.
    if (s.event.kind == InputEvent::Kind::Activate) v->shownSeq = ++seq_;
    form->deliver(s.event);  // may unload forms: v is not used after this
}

void FakePlatform::WindowsImpl::deliverPendingEvents() {
    // Counted before the loop, so events set for the next delivery are due in this very pass.
    // Nested passes count too and can make later entries of an outer pass due.
    ++f_.deliveries_;
    // Handlers may script more events or run nested modal loops that deliver some of these: go
    // by index and mark each event before dispatching it.
    struct Depth {
        // Restored by the destructor, so the depth stays right when a handler throws, as
        // endProgram does.
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(f_.delivering_);
    // The size is read again each round, so an event a handler adds goes out in this pass if it is
    // already due. Order is that of scripting, not of time: one set for 200 ms and then one for
    // 100 ms, both due at 250, go out in that order.
    for (size_t i = 0; i < f_.script_.size(); ++i) {
        if (f_.script_[i].done || !f_.due(f_.script_[i])) continue;
        f_.script_[i].done = true;
        // A copy, because a handler that scripts more input may move the stored entries while
        // dispatch is still using this one.
        const Scripted s = f_.script_[i];
        f_.dispatch(s);
    }
    // Outside every nested pass, forget what has been delivered so long scripts stay cheap.
    if (f_.delivering_ == 1) std::erase_if(f_.script_, [](const Scripted& s) { return s.done; });
}

void FakePlatform::WindowsImpl::waitForEvents(uint32_t maxMs) {
    bool timed = false;
    uint32_t untilNext = std::numeric_limits<uint32_t>::max();
    for (const Scripted& s : f_.script_) {
        if (s.done) continue;
        // An event tied to a delivery counts as pending even if its number is still ahead. Passes,
        // not time, bring it closer, so the wait returns without moving the clock.
        if (s.when == Scripted::When::Delivery || f_.due(s)) return;  // input is pending
        timed = true;
        // The event is not due, so the unsigned difference is the distance ahead, even over the
        // wrap: time 0x10 at now_ 0xFFFFFFF0 gives 32.
        untilNext = std::min(untilNext, s.time - f_.now_);
    }
    // An endless wait with nothing scripted could not finish, so the test fails at once and names
    // the visible forms. A finite wait simply passes.
    if (!timed && maxMs == std::numeric_limits<uint32_t>::max()) {
        std::string visible;
        for (const View& v : f_.views_)
            if (v.visible)
                visible += (visible.empty() ? "" : ", ") + v.form->name() + (v.modal ? " (modal)" : "");
        throw TestStuck("waiting for input at " + std::to_string(f_.now_) +
                        " ms with nothing scripted and no timer armed; visible forms: " +
                        (visible.empty() ? "none" : visible));
    }
    // Jumps to whichever comes first: with maxMs 50 and an event 30 ms ahead, 30 ms pass.
    f_.programWaited(std::min(maxMs, untilNext));
}

// ---- the rest of the window system -------------------------------------------------------------

int FakePlatform::WindowsImpl::showCursor(bool show) {
    f_.cursor_ += show ? 1 : -1;
    return f_.cursor_;
}

void FakePlatform::WindowsImpl::messageBox(const std::string& text, const std::string& title, int style) {
    f_.messageBoxes.push_back({text, title, style, f_.now_});
    // Copied because the callback may cause another box to open, and the growing list could move
    // the element.
    const MessageBoxRecord record = f_.messageBoxes.back();
    // Listed while open so that findWindow sees the title. Nested boxes close in reverse order,
    // which is why removing the last entry is right, also when the callback or the wait throws.
    f_.openBoxes_.push_back(title);
    try {
        if (f_.whileMessageBoxOpen) f_.whileMessageBoxOpen(record);
        if (f_.messageBoxOpenMs) f_.programWaited(f_.messageBoxOpenMs);
    } catch (...) {
        f_.openBoxes_.pop_back();
        throw;
    }
    f_.openBoxes_.pop_back();
}

// Needs an exact match on the current caption. Hidden views count too, as their windows exist
// until destroyView.
bool FakePlatform::WindowsImpl::findWindow(const std::string& caption) {
    for (const View& v : f_.views_)
        if (v.form->caption() == caption) return true;
    for (const std::string& c : f_.foreignWindows_)
        if (c == caption) return true;
    for (const std::string& c : f_.openBoxes_)
        if (c == caption) return true;
    return false;
}

void FakePlatform::WindowsImpl::setScreenSaverRunning(bool running) {
    f_.running_ = running;
    f_.screenSaverRunningCalls.push_back(running ? "set" : "clear");
}

void FakePlatform::WindowsImpl::present(forms::Form& form, const platform::PixelView& source, int x, int y,
                                        const std::vector<platform::Rect>& changed) {
    f_.hit("present");
    f_.presents.push_back({form.name(), x, y, source.width, source.height, f_.now_, hashPixels(source), changed});
    platform::Picture& screen = f_.screens[form.name()];
    // The kept screen grows but does not shrink. A 100x50 source at 300,10 on a 320x200 screen
    // needs 400x200.
    const int needW = std::max(screen.width, x + source.width), needH = std::max(screen.height, y + source.height);
    if (needW != screen.width || needH != screen.height) {
        platform::Picture grown;
        grown.width = needW;
        grown.height = needH;
        grown.pixels.assign(static_cast<size_t>(std::max(needW, 0)) * static_cast<size_t>(std::max(needH, 0)), 0);
        // Copied row by row because the row length changes: in that example row 1 moves from index
        // 320 to 400, and the new area stays 0.
        for (int row = 0; row < screen.height; ++row)
            std::copy_n(screen.pixels.begin() + static_cast<std::ptrdiff_t>(row) * screen.width, screen.width,
                        grown.pixels.begin() + static_cast<std::ptrdiff_t>(row) * needW);
        screen = std::move(grown);
    }
    platform::ApplyPresent(screen, source, x, y, changed);
    // Runs once the form's screen is up to date but before lastPresented is refilled, so a
    // callback reading lastPresented still finds the previous frame.
    if (f_.afterPresent) f_.afterPresent();
    platform::Picture& p = f_.lastPresented;
    p.width = source.width;
    p.height = source.height;
    p.pixels.resize(static_cast<size_t>(std::max(source.width, 0)) *
                    static_cast<size_t>(std::max(source.height, 0)));
    // Source rows lie stride apart and are packed to the width: with width 3 and stride 4, row 2
    // is read from 8 and written at 6. The full source is kept, whatever changed lists.
    for (int row = 0; row < source.height; ++row)
        std::copy_n(source.pixels + static_cast<size_t>(row) * source.stride, source.width,
                    p.pixels.begin() + static_cast<std::ptrdiff_t>(row) * source.width);
}

platform::Rect FakePlatform::WindowsImpl::clientRect(uint64_t windowId) {
    auto it = f_.hosts_.find(windowId);
    return it == f_.hosts_.end() ? platform::Rect{} : it->second.client;
}

void FakePlatform::WindowsImpl::reparent(forms::PictureBox& box, uint64_t windowId) {
    // Logged before any check, so requests for an unknown window are recorded as well.
    f_.reparentCalls.push_back({box.form().name(), box.name(), windowId});
    // A box sits in at most one host, so it is taken out of its old one first. For window 0 that
    // is all that happens.
    for (auto& [id, host] : f_.hosts_)
        if (host.box == &box) host.box = nullptr, host.boxView = 0;
    if (windowId == 0) return;
    auto it = f_.hosts_.find(windowId);
    if (it == f_.hosts_.end()) return;  // the host has gone: the box stays where it was
    const View* v = f_.findView(box.form());
    it->second.box = &box;
    // Lets destroyView find and clear the host when the box's form goes.
    it->second.boxView = v ? v->id : 0;
}

// ---- foreign windows ---------------------------------------------------------------------------

void FakePlatform::addForeignWindow(std::string caption) {
    foreignWindows_.push_back(std::move(caption));
}

void FakePlatform::removeForeignWindow(const std::string& caption) {
    // Removes one entry: a caption added twice has to be removed twice before findWindow stops
    // seeing it.
    auto it = std::find(foreignWindows_.begin(), foreignWindows_.end(), caption);
    if (it != foreignWindows_.end()) foreignWindows_.erase(it);
}

uint64_t FakePlatform::addHostWindow(platform::Rect client) {
    // Numbers are not handed out again, so an event scripted for a destroyed host cannot reach a
    // newer one.
    const uint64_t id = nextHost_++;
    hosts_[id].client = client;
    return id;
}

void FakePlatform::destroyHostWindow(uint64_t id) {
    // An unknown id is ignored. The box and its form are not notified; isWindow just turns false
    // for the id.
    hosts_.erase(id);
}

// Null for an unknown host as well as an empty one; isWindow tells the two apart.
forms::PictureBox* FakePlatform::embeddedIn(uint64_t id) const {
    auto it = hosts_.find(id);
    return it == hosts_.end() ? nullptr : it->second.box;
}

}  // namespace vorka::fake
