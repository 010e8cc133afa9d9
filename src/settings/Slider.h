// The volume slider of the settings dialog: a handle on a grooved track with tick marks, drawn
// into three picture boxes (the outer box, the track and the handle) with a label on each side.
// Only the configuration the dialog uses is drawn: horizontal, continuous movement, style 2,
// no pointer.
#pragma once

#include <cstdint>
#include <string>

#include "forms/Controls.h"

namespace vorka::forms {
class Application;
}

namespace vorka::settings {

class Slider {
public:
    enum class Direction { Horizontal, Vertical };
    enum class Movement { Continuous, Snap };

    static constexpr int HandleWidth = 11;
    static constexpr int HandleHeight = 22;
    static constexpr int HandleCentre = 5;  // pixels right of the handle's left edge
    static constexpr int TrackHeight = 26;

    explicit Slider(forms::Application& app) : app_(app) {}

    // Written before NewSlider.
    Direction direction = Direction::Horizontal;
    Movement movement = Movement::Continuous;
    int16_t NumMarks = 5;
    int16_t Style = 2;
    bool Pointer = false;
    // Written after NewSlider.
    int16_t Min = 0;
    int16_t Max = 100;

    // Sets the widget up on its controls, which the form has placed in their containers (the
    // track and the labels in the outer box, the handle in the track): the track borderless and 26 pixels high with its groove
    // and tick marks, the handle an 11 x 22 raised pointer at the track's left end, the labels
    // beside the track.
    void NewSlider(forms::PictureBox& outer, forms::PictureBox& track, forms::PictureBox& handle,
                   forms::Label& leftLabel, forms::Label& rightLabel, const std::string& leftText,
                   const std::string& rightText);

    // Moves the handle as if the pointer were at (x, y) relative to the handle's left edge: its
    // centre goes under the pointer, within the track's ends, and Value follows the handle.
    void SlideMove(int x, int y);

    int16_t Value() const { return value_; }
    // Centres the handle near v's place on the track; Value is then recomputed from the handle's
    // place, so it may read back a little different from v.
    void SetValue(int v);

    // Pixels between two tick marks: (track width - handle width) / (marks - 1).
    double MarkSpacing() const;
    // Enables or disables the track and the handle; a disabled slider is drawn in grey.
    void SetEnabled(bool on);

private:
    int TrackWidth() const;
    void DrawTrack();
    void DrawHandle();

    forms::Application& app_;
    forms::PictureBox* outer_ = nullptr;
    forms::PictureBox* track_ = nullptr;
    forms::PictureBox* handle_ = nullptr;
    forms::Label* leftLabel_ = nullptr;
    forms::Label* rightLabel_ = nullptr;
    int16_t value_ = 0;
};

}  // namespace vorka::settings
