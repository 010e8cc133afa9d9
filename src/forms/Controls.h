// Control models: plain state plus change notifications. The platform's view of a form listens to
// the notifications and mirrors them on screen; input comes back through Form::deliver().
//
// Events raised by changing a value in code behave as on screen: setting a CheckBox's Value raises
// Click, setting a TextBox's Text or a scroll bar's Value raises Change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/SecretText.h"
#include "platform/Platform.h"

namespace vorka::forms {

class Form;
class Application;

using Rect = platform::Rect;
using Picture = platform::Picture;

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = true;
};

// Colours are 0x00RRGGBB.
namespace colour {
inline constexpr uint32_t Black = 0x000000;
inline constexpr uint32_t White = 0xFFFFFF;
inline constexpr uint32_t Grey = 0x808080;
inline constexpr uint32_t ButtonFace = 0xC0C0C0;
inline constexpr uint32_t DarkShadow3D = 0x000000;
inline constexpr uint32_t Blue = 0x0000FF;
inline constexpr uint32_t LightGrey = 0xE0E0E0;
}  // namespace colour

enum class Alignment { Left, Right, Center };

// What changed, for the view.
enum class Property { Text, Enabled, Visible, Place, Colours, Font, Tooltip, Value, Picture, Range, Selection };

class Control {
public:
    Control(Form& form, std::string name, Rect place);
    // A form's controls are members of the window that derives from it, so they die before the
    // form does: the first to go while the form is loaded takes the form's view down with it,
    // while the view can still reach every control it shows.
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    Form& form() const { return form_; }
    // The picture box this control sits in, or null for the form itself.
    Control* container() const { return container_; }
    void setContainer(Control* c) { container_ = c; }

    const Rect& place() const { return place_; }
    void setPlace(Rect r);
    void move(int x, int y) { setPlace({x, y, place_.w, place_.h}); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);

    uint32_t foreColor() const { return fore_; }
    uint32_t backColor() const { return back_; }
    bool transparent() const { return transparent_; }
    void setForeColor(uint32_t c);
    void setBackColor(uint32_t c);
    void setTransparent(bool on);

    const Font& font() const { return font_; }
    void setFont(Font f);
    const std::string& tooltip() const { return tooltip_; }
    void setTooltip(std::string t);

    // Set by the view; told about every change of the model.
    std::function<void(Control&, Property)> onChanged;

    // Shared input events; each control type adds its own.
    std::function<void()> Click;
    std::function<void(int button, int shift, float x, float y)> MouseDown;
    std::function<void(int button, int shift, float x, float y)> MouseMove;
    std::function<void()> GotFocus;

protected:
    void changed(Property p);

private:
    Form& form_;
    std::string name_;
    Control* container_ = nullptr;
    Rect place_;
    bool enabled_ = true;
    bool visible_ = true;
    uint32_t fore_ = colour::Black;
    uint32_t back_ = colour::ButtonFace;
    bool transparent_ = false;
    Font font_;
    std::string tooltip_;
};

class Label : public Control {
public:
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
};

class CommandButton : public Control {
public:
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);
    bool isDefault() const { return default_; }
    bool isCancel() const { return cancel_; }
    void setDefault(bool on) { default_ = on; }
    void setCancel(bool on) { cancel_ = on; }

private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

class CheckBox : public Control {
public:
    using Control::Control;
    int value() const { return value_; }
    // Raises Click when the value changes, as a click on the box does.
    void setValue(int v);
    void toggle() { setValue(value_ == 0 ? 1 : 0); }

private:
    int value_ = 0;
};

class TextBox : public Control {
public:
    using Control::Control;
    const std::string& text() const { return text_.str(); }
    // Raises Change when the text changes. Text beyond maxLength is cut. The old text is zeroed
    // where it was kept: what was typed into a box leaves no copy behind once it is replaced.
    void setText(std::string_view t);
    char passwordChar() const { return passwordChar_; }
    void setPasswordChar(char c) { passwordChar_ = c; }
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n) { maxLength_ = n; }
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelection(int start, int length);
    void selectAll() { setSelection(0, static_cast<int>(text_.size())); }

    std::function<void()> Change;

private:
    SecretText text_;
    char passwordChar_ = 0;
    int maxLength_ = 0;  // 0 = no limit
    int selStart_ = 0;
    int selLength_ = 0;
};

class HScrollBar : public Control {
public:
    using Control::Control;
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    int smallChange() const { return small_; }
    int largeChange() const { return large_; }
    void setRange(int min, int max);
    void setSteps(int small, int large);
    // Raises Change when the value changes; the value is kept within min..max.
    void setValue(int v);

    std::function<void()> Change;

private:
    int min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
};

// A picture box: holds pixels (persistent drawing surface) and may contain other controls.
class PictureBox : public Control {
public:
    using Control::Control;
    const Picture& picture() const { return picture_; }
    Picture& pixels() { return picture_; }
    void setPicture(Picture p);
    // Tells the view to show the pixels as they are now.
    void refresh();
    // Prints a line of text at the current print position, in the fore colour.
    void print(const std::string& text);
    const std::vector<std::string>& printed() const { return printed_; }
    bool hasBorder() const { return border_; }
    void setBorder(bool on) { border_ = on; }

    // A close request from a foreign host window the box was moved into.
    std::function<void()> HostClose;

private:
    Picture picture_;
    std::vector<std::string> printed_;
    bool border_ = false;
};

// A window timer. Enabling a running timer keeps its period; disabling and enabling restarts it.
class Timer {
public:
    Timer(Form& form, std::string name, uint32_t intervalMs);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    uint32_t interval() const { return interval_; }
    // Setting the interval of a running timer restarts its period.
    void setInterval(uint32_t ms);
    // Virtual time (Clock::timeGetTime) at which it fires next; meaningful while armed.
    uint32_t due() const { return due_; }
    bool armed() const { return enabled_ && interval_ > 0; }

    std::function<void()> Tick;

private:
    friend class Application;
    void restart();

    Form& form_;
    std::string name_;
    uint32_t interval_;
    bool enabled_ = false;
    uint32_t due_ = 0;
};

}  // namespace vorka::forms
