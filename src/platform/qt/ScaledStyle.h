// The application's widget style with every size it measures in pixels (check box marks, scroll
// bar arrows, frames, margins) multiplied by a whole-number scale, for the controls of a dialog
// drawn that many times as large.
#pragma once

#include <QProxyStyle>

namespace vorka::qtplatform {

class ScaledStyle : public QProxyStyle {
public:
    // Draws with its own copy of the application's style (the proxy owns the style it wraps, so
    // it never wraps the application's own object).
    explicit ScaledStyle(int scale);
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int scale() const { return scale_; }

private:
    int scale_;
};

}  // namespace vorka::qtplatform
