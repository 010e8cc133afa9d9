/*
 * Keeps the state of controls and timers: a setter stores the new value and then reports the
 * property through onChanged, so a listener that reads the control back finds the new state. Where
 * a value has an event of its own, Click or Change runs after that notice. Controls and timers
 * enter their form's lists when built and leave them when destroyed, so the form must outlive
 * them. Timers also register with the application, whose doEvents() fires them.
 */
#include "forms/Controls.h"

#include <algorithm>

#include "forms/Form.h"

namespace vorka::forms {

Control::Control(Form& form, std::string name, Rect place)
    : form_(form), name_(std::move(name)), place_(place) {
    form_.add(this);
}

Control::~Control() { form_.remove(this); }

void Control::changed(Property p) {
    if (onChanged) onChanged(*this, p);
}

void Control::setPlace(Rect r) {
    if (r == place_) return;
    place_ = r;
    changed(Property::Place);
}

void Control::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    changed(Property::Enabled);
}

void Control::setVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    changed(Property::Visible);
}

void Control::setForeColor(uint32_t c) {
    if (c == fore_) return;
    fore_ = c;
    changed(Property::Colours);
}

void Control::setBackColor(uint32_t c) {
    if (c == back_) return;
    back_ = c;
    changed(Property::Colours);
}

void Control::setTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    changed(Property::Colours);
}

void Control::setFont(Font f) {
    font_ = std::move(f);
    changed(Property::Font);
}

void Control::setTooltip(std::string t) {
    tooltip_ = std::move(t);
    changed(Property::Tooltip);
}

void Label::setCaption(std::string text) {
    if (text == caption_) return;
    caption_ = std::move(text);
    changed(Property::Text);
}

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    changed(Property::Text);
}

void CommandButton::setCaption(std::string text) {
    caption_ = std::move(text);
    changed(Property::Text);
}

void CheckBox::setValue(int v) {
    if (v == value_) return;
    // Stored before Click runs, so the handler reads the new value, and a handler that sets the
    // same value again returns early.
    value_ = v;
    changed(Property::Value);
    if (Click) Click();
}

// The byte length of the first `characters` characters of UTF-8 text.
static size_t Utf8Prefix(std::string_view t, int characters) {
    // Each pass takes a lead byte and the continuation bytes (10xxxxxx) after it, so the cut falls
    // between characters: for "ÿa", bytes C3 BF 61, a limit of 1 gives 2.
    size_t i = 0;
    for (int n = 0; n < characters && i < t.size(); ++n) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void TextBox::setText(std::string_view t) {
    // The limit counts characters, not bytes: "ÿ" is one character of a 20-character password.
    if (maxLength_ > 0) t = t.substr(0, Utf8Prefix(t, maxLength_));
    if (text_ == t) return;
    text_.assign(t);
    selStart_ = std::min(selStart_, static_cast<int>(text_.size()));
    selLength_ = 0;
    changed(Property::Text);
    if (Change) Change();
}

void TextBox::setSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    selStart_ = std::clamp(start, 0, size);
    // Positions are bytes, and the start is clamped first because the room for the length depends
    // on it: in 10 bytes, start 7 and length 5 become 7 and 3.
    selLength_ = std::clamp(length, 0, size - selStart_);
    changed(Property::Selection);
}

void HScrollBar::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    changed(Property::Range);
    // Pulls the value into the new limits: 50 becomes 10 under 0..10 and raises Change, while a
    // value already inside raises nothing more.
    setValue(value_);
}

void HScrollBar::setSteps(int small, int large) {
    small_ = small;
    large_ = large;
    changed(Property::Range);
}

void HScrollBar::setValue(int v) {
    // std::clamp needs its lower bound first, so a reversed range such as 100..0 is put in order
    // here.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    changed(Property::Value);
    if (Change) Change();
}

void PictureBox::setPicture(Picture p) {
    picture_ = std::move(p);
    changed(Property::Picture);
}

void PictureBox::refresh() { changed(Property::Picture); }

void PictureBox::print(const std::string& text) {
    printed_.push_back(text);
    changed(Property::Text);
}

Timer::Timer(Form& form, std::string name, uint32_t intervalMs)
    : form_(form), name_(std::move(name)), interval_(intervalMs) {
    form_.add(this);
    form_.app().timerCreated(this);
}

Timer::~Timer() {
    form_.app().timerDestroyed(this);
    form_.remove(this);
}

// The sum may wrap past the top of uint32_t; isDue() compares by signed difference to allow for
// it.
void Timer::restart() { due_ = form_.app().clock().timeGetTime() + interval_; }

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) restart();
}

void Timer::setInterval(uint32_t ms) {
    interval_ = ms;
    if (enabled_) restart();
}

}  // namespace vorka::forms
