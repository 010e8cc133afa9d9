#include "settings/Slider.h"

#include <cmath>

#include "display/Scaling.h"
#include "forms/Form.h"
#include "platform/Errors.h"

namespace vorka::settings {

namespace {
constexpr uint32_t Face = forms::colour::ButtonFace;
constexpr uint32_t Highlight = 0xFFFFFF;
constexpr uint32_t Light = 0xDFDFDF;
constexpr uint32_t Shadow = 0x808080;
constexpr uint32_t DarkShadow = forms::colour::DarkShadow3D;

constexpr int GrooveTop = 3;
constexpr int GrooveBottom = 16;
constexpr int MarkTop = 22;  // the marks stand below the handle's point

platform::Picture Blank(int width, int height) {
    platform::Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<size_t>(width) * height, Face);
    return p;
}

void Put(platform::Picture& p, int x, int y, uint32_t colour) {
    if (x >= 0 && y >= 0 && x < p.width && y < p.height) p.pixels[static_cast<size_t>(y) * p.width + x] = colour;
}
}  // namespace

void Slider::NewSlider(forms::PictureBox& outer, forms::PictureBox& track, forms::PictureBox& handle,
                       forms::Label& leftLabel, forms::Label& rightLabel, const std::string& leftText,
                       const std::string& rightText) {
    outer_ = &outer;
    track_ = &track;
    handle_ = &handle;
    leftLabel_ = &leftLabel;
    rightLabel_ = &rightLabel;

    const forms::Rect t = track.place();
    track.setBorder(false);
    track.setBackColor(Face);
    track.setPlace({t.x, t.y, t.w, TrackHeight});
    handle.setBorder(false);
    handle.setPlace({0, 0, HandleWidth, HandleHeight});

    // Auto-sized labels: as wide as the text needs in the dialog's font, about 7 pixels a
    // character, right-aligned against the track on the left and left-aligned on the right.
    const auto textWidth = [](const std::string& text) { return static_cast<int>(text.size()) * 7 + 2; };
    for (forms::Label* label : {&leftLabel, &rightLabel}) {
        label->setBackColor(Face);
        label->setTransparent(false);
        label->setForeColor(DarkShadow);
    }
    leftLabel.setCaption(leftText);
    leftLabel.setAlignment(forms::Alignment::Right);
    leftLabel.setAutoSize(true);
    const int leftWidth = textWidth(leftText);
    leftLabel.setPlace({t.x - 15 - leftWidth, t.y + 2, leftWidth, 13});
    rightLabel.setCaption(rightText);
    rightLabel.setAlignment(forms::Alignment::Left);
    rightLabel.setAutoSize(true);
    rightLabel.setPlace({t.x + t.w + 15, t.y + 2, textWidth(rightText), 13});

    DrawTrack();
    DrawHandle();
}

int Slider::TrackWidth() const { return track_ ? track_->place().w : 0; }

double Slider::MarkSpacing() const {
    return static_cast<double>(TrackWidth() - HandleWidth) / static_cast<double>(NumMarks - 1);
}

void Slider::SlideMove(int x, int y) {
    (void)y;  // the horizontal slider follows x only
    if (!track_ || !handle_ || direction != Direction::Horizontal) return;
    if (x == HandleCentre) return;  // the pointer is at the handle's centre
    const int travel = TrackWidth() - HandleWidth;
    const int left = handle_->place().x;
    int d = x - HandleCentre;
    if (left + d < 0) d = -left;
    if (left + d > travel) d = travel - left;
    const int16_t newLeft = CheckedAdd16(left, d);
    value_ = CheckedInt16(display::RoundHalfEven(Min + static_cast<double>(newLeft) / travel * (Max - Min)));
    handle_->move(newLeft, handle_->place().y);
    // Redrawn at once, while the button is still down.
    app_.doEvents();
}

void Slider::SetValue(int v) {
    if (!handle_) return;
    const double at = static_cast<double>(v) * TrackWidth() / (Max - Min);
    SlideMove(CheckedInt16(display::RoundHalfEven(at - handle_->place().x)), 0);
}

void Slider::SetEnabled(bool on) {
    if (!track_ || !handle_) return;
    track_->setEnabled(on);
    handle_->setEnabled(on);
    DrawTrack();
    DrawHandle();
}

// A sunken groove across the track (shadow above and left, highlight below and right, one pixel
// deeper inside) and a short black mark under every place where the handle's centre stands on a
// mark.
void Slider::DrawTrack() {
    const int w = TrackWidth();
    platform::Picture p = Blank(w, TrackHeight);
    for (int x = 0; x < w; ++x) {
        Put(p, x, GrooveTop, Shadow);
        Put(p, x, GrooveBottom, Highlight);
        if (x > 0 && x < w - 1) {
            Put(p, x, GrooveTop + 1, DarkShadow);
            Put(p, x, GrooveBottom - 1, Light);
        }
        for (int y = GrooveTop + 2; y < GrooveBottom - 1; ++y)
            if (x > 1 && x < w - 2) Put(p, x, y, Highlight);
    }
    for (int y = GrooveTop; y <= GrooveBottom; ++y) {
        Put(p, 0, y, Shadow);
        Put(p, w - 1, y, Highlight);
        if (y > GrooveTop && y < GrooveBottom) {
            Put(p, 1, y, DarkShadow);
            Put(p, w - 2, y, Light);
        }
    }
    const uint32_t mark = track_->enabled() ? DarkShadow : Shadow;
    for (int i = 0; i < NumMarks; ++i) {
        const int x = HandleCentre + display::RoundHalfEven(i * MarkSpacing());
        for (int y = MarkTop; y < TrackHeight; ++y) Put(p, x, y, mark);
    }
    track_->setPicture(std::move(p));
}

// A raised pointer: a square body whose lower end narrows to a point under its centre, lit from
// the top left.
void Slider::DrawHandle() {
    platform::Picture p = Blank(HandleWidth, HandleHeight);
    const int body = HandleHeight - HandleCentre - 1;  // rows of the square part
    const uint32_t outline = handle_->enabled() ? DarkShadow : Shadow;
    for (int x = 0; x < HandleWidth - 1; ++x) Put(p, x, 0, Highlight);
    for (int y = 0; y < body; ++y) {
        Put(p, 0, y, Highlight);
        Put(p, HandleWidth - 2, y, Shadow);
        Put(p, HandleWidth - 1, y, outline);
    }
    for (int k = 0; k <= HandleCentre; ++k) {
        const int y = body + k;
        Put(p, k, y, Highlight);
        if (HandleWidth - 2 - k > k) Put(p, HandleWidth - 2 - k, y, Shadow);
        Put(p, HandleWidth - 1 - k, y, outline);
        // Outside the point the handle shows the track's face.
        for (int x = 0; x < k; ++x) Put(p, x, y, Face);
        for (int x = HandleWidth - k; x < HandleWidth; ++x) Put(p, x, y, Face);
    }
    Put(p, HandleCentre, HandleHeight - 1, outline);
    handle_->setPicture(std::move(p));
}

}  // namespace vorka::settings
