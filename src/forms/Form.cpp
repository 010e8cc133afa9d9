/*
 * Runs forms from loading through input to unloading, and fires their timers. doEvents() has the
 * window system hand over pending events and then fires the timers that are due; deliver() finds
 * the control an event names, drops the event if that control cannot take input, and otherwise
 * calls the matching handler or model setter. A form has to be loaded before it takes input or its
 * timers fire. The loaded and visible flags tie these paths together: a handler that hides or
 * unloads a form clears them, which is what ends the loop in showModal().
 */
#include "forms/Form.h"

#include <algorithm>
#include <limits>

namespace vorka::forms {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() { dropView(); }

void Form::dropView() {
    if (!loaded_) return;
    modal_ = false;
    closeView();
}

void Form::closeView() {
    for (Timer* t : timers_) t->setEnabled(false);
    visible_ = false;
    // Cleared before the view is destroyed, so a deliver(), hide() or unload() reached from
    // destroyView() returns at once.
    loaded_ = false;
    topmost_ = false;
    focused_.clear();
    app_.windows().destroyView(*this);
    app_.formUnloaded(this);
}

void Form::setCaption(std::string c) {
    caption_ = std::move(c);
    if (onChanged) onChanged(Property::Text);
}

void Form::setPlace(Rect r) {
    place_ = r;
    if (onChanged) onChanged(Property::Place);
}

void Form::setBackground(Picture p) {
    background_ = std::move(p);
    if (onChanged) onChanged(Property::Picture);
}

void Form::load() {
    if (loaded_) return;
    // Set before the view is made and Form_Load runs, so a show() inside that handler does not
    // load the form a second time.
    loaded_ = true;
    activated_ = false;
    app_.formLoaded(this);
    app_.windows().createView(*this);
    if (Form_Load) Form_Load();
}

void Form::show() {
    load();
    if (!loaded_) return;  // the load handler may unload the form again
    visible_ = true;
    app_.windows().showView(*this, false);
}

void Form::showModal() {
    load();
    if (!loaded_) return;
    visible_ = true;
    modal_ = true;
    app_.windows().showView(*this, true);
    try {
        while (loaded_ && visible_) {
            app_.doEvents();
            // Checked again because a handler run by doEvents() may have closed the form; waiting
            // then would hold up the return until the next input or timer.
            if (loaded_ && visible_) app_.waitForEvents();
        }
    } catch (...) {
        // Whatever ends the loop by an error also ends the window it showed, so no window is
        // left behind modal to a loop that is gone.
        dropView();
        throw;
    }
    modal_ = false;
}

void Form::hide() {
    if (!loaded_ || !visible_) return;
    visible_ = false;
    app_.windows().hideView(*this);
}

void Form::unload() {
    if (!loaded_) return;
    if (Form_QueryUnload) Form_QueryUnload();
    if (Form_Unload) Form_Unload();
    closeView();
}

void Form::makeTopmost() {
    if (!loaded_) return;
    topmost_ = true;
    app_.windows().setTopmost(*this);
}

void Form::setFocus(const std::string& control) {
    // The name is kept even while the form is not loaded, but only a loaded form passes it on to
    // the window system.
    focused_ = control;
    if (loaded_) app_.windows().setFocus(*this, control);
    if (Control* c = this->control(control); c && c->GotFocus) c->GotFocus();
}

Control* Form::control(const std::string& name) const {
    for (Control* c : controls_)
        if (c->name() == name) return c;
    return nullptr;
}

void Form::remove(Control* c) {
    dropView();
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void Form::remove(Timer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

// A control takes input only while it and every picture box around it are enabled and visible.
static bool accepts(const Control* c) {
    for (; c; c = c->container())
        if (!c->enabled() || !c->visible()) return false;
    return true;
}

void Form::deliverKey(const InputEvent& e) {
    const bool down = e.kind == InputEvent::Kind::KeyDown;
    // With key preview on, the form sees every press first, Enter and Escape included, before a
    // default or cancel button takes them: a notice closed with Enter must know a key was down.
    const bool previewed = down && keyPreview && Form_KeyDown;
    if (previewed) Form_KeyDown(e.key, e.shift);
    if (down && (e.key == vk::Return || e.key == vk::Escape)) {
        // The first usable match in the order the controls were built wins and ends the key's
        // handling. Without a match, the press goes on to Form_KeyDown below.
        for (Control* c : controls_) {
            auto* b = dynamic_cast<CommandButton*>(c);
            if (!b || !accepts(b)) continue;
            if ((e.key == vk::Return && b->isDefault()) || (e.key == vk::Escape && b->isCancel())) {
                if (b->Click) b->Click();
                return;
            }
        }
    }
    if (down) {
        // The previewed flag keeps a form with key preview from getting the same press twice.
        if (Form_KeyDown && !previewed) Form_KeyDown(e.key, e.shift);
    } else if (Form_KeyUp) {
        Form_KeyUp(e.key, e.shift);
    }
}

void Form::deliver(const InputEvent& e) {
    if (!loaded_) return;
    using K = InputEvent::Kind;
    // A null target means either the form itself or a name that no control has. The check on
    // e.control tells them apart, so an event with an unknown name is dropped and does not reach
    // the form's own handlers.
    Control* target = e.control.empty() ? nullptr : control(e.control);
    if (!e.control.empty() && (!target || !accepts(target))) {
        // Input for a hidden or disabled control is dropped, except a host's close request.
        if (!(e.kind == K::Close && target)) return;
    }
    switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp: deliverKey(e); break;
    case K::MouseDown:
        if (target) {
            if (target->MouseDown) target->MouseDown(e.button, e.shift, e.x, e.y);
        } else if (Form_MouseDown) {
            Form_MouseDown(e.button, e.shift, e.x, e.y);
        }
        break;
    case K::MouseMove:
        if (target) {
            if (target->MouseMove) target->MouseMove(e.button, e.shift, e.x, e.y);
        } else if (Form_MouseMove) {
            Form_MouseMove(e.button, e.shift, e.x, e.y);
        }
        break;
    case K::Click:
        if (auto* box = dynamic_cast<CheckBox*>(target)) {
            box->toggle();  // raises Click
        } else if (target && target->Click) {
            target->Click();
        }
        break;
    case K::SetText:
        if (auto* t = dynamic_cast<TextBox*>(target)) t->setText(e.text);
        break;
    case K::SetValue:
        if (auto* s = dynamic_cast<HScrollBar*>(target)) s->setValue(e.value);
        break;
    case K::Focus:
        // The focus has already moved on screen, so it is only recorded here; setFocus() is the
        // path that asks the window system to move it.
        focused_ = e.control;
        if (target && target->GotFocus) target->GotFocus();
        if (!target && Form_GotFocus) Form_GotFocus();
        break;
    case K::Activate:
        if (Form_Activate) Form_Activate();
        break;
    case K::Close:
        if (auto* box = dynamic_cast<PictureBox*>(target)) {
            if (box->HostClose) box->HostClose();
        } else if (!target) {
            unload();
        }
        break;
    }
}

Application::Application(platform::Platform& platform) : platform_(platform) {}

void Application::formLoaded(Form* f) { loaded_.push_back(f); }

void Application::formUnloaded(Form* f) { loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), f), loaded_.end()); }

void Application::timerCreated(Timer* t) { timers_.push_back(t); }

void Application::timerDestroyed(Timer* t) { timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end()); }

bool Application::timerAlive(const Timer* t) const { return std::find(timers_.begin(), timers_.end(), t) != timers_.end(); }

// When captions repeat, the form that was loaded earliest is returned.
Form* Application::findLoaded(const std::string& caption) const {
    for (Form* f : loaded_)
        if (f->caption() == caption) return f;
    return nullptr;
}

// The signed difference stays right when the clock wraps, as long as the two times are less than
// 2^31 ms apart: now 0xFFFFFFF0 and due 0x10 give -32, so 32 ms remain.
static bool isDue(uint32_t now, uint32_t due) { return static_cast<int32_t>(now - due) >= 0; }

void Application::doEvents() {
    platform_.windows().deliverPendingEvents();
    // A Tick handler may create or destroy timers and so change timers_ during the loop. The copy
    // stays fixed, and timerAlive() compares the pointer alone before anything behind it is read;
    // a timer created by a handler waits for the next call.
    const std::vector<Timer*> snapshot = timers_;
    for (Timer* t : snapshot) {
        if (!timerAlive(t) || !t->armed() || !t->form_.loaded()) continue;
        if (!isDue(clock().timeGetTime(), t->due_)) continue;
        // Missed periods are not made up: a 100 ms timer due at 1000 but reached at 1350 ticks
        // once and is next due at 1450.
        t->restart();  // the next period counts from now; the handler may switch it off
        if (t->Tick) t->Tick();
    }
}

uint32_t Application::timeToNextTimer(uint32_t fallback) const {
    const uint32_t now = platform_.clock().timeGetTime();
    uint32_t best = fallback;
    for (const Timer* t : timers_) {
        if (!t->armed() || !t->form_.loaded()) continue;
        if (isDue(now, t->due_)) return 0;
        // The timer is not yet due here, so the unsigned difference is the time left, even across
        // a wrap; timers with 40 and 15 ms left give 15.
        best = std::min(best, t->due_ - now);
    }
    return best;
}

void Application::waitForEvents() {
    // With no armed timer the wait is the largest uint32_t value, so in practice input ends it. A
    // timer already due gives 0, and the wait is skipped so that the next doEvents() can fire it.
    const uint32_t wait = timeToNextTimer(std::numeric_limits<uint32_t>::max());
    if (wait > 0) platform_.windows().waitForEvents(wait);
}

}  // namespace vorka::forms
