#include "settings/CenterForm.h"

#include <algorithm>
#include <cmath>

#include "forms/Form.h"
#include "process/Process.h"

namespace vorka::settings {

namespace {

int Centred(int screenPx, int formPx, int twipsPerPixel) {
    const double tpp = twipsPerPixel > 0 ? twipsPerPixel : 15;
    const double freeTwips = (static_cast<double>(screenPx) - formPx) * tpp;
    return static_cast<int>(std::floor(freeTwips / 2.0 / tpp));
}

}  // namespace

void CenterForm(process::Process& saver, forms::Form& form) {
    saver.run.LastRoutine = "CenterForm";
    const platform::ScreenMetrics screen = saver.platform.windows().screen();
    const forms::Rect& place = form.place();
    // In the form's own pixels: a scaled form is centred on the real screen. A form that asks for
    // a scale of its own is drawn at that one, any other at the dialogs' scale.
    const int scale = std::max(1, form.scale > 0 ? form.scale : screen.dialogScale);
    form.move(Centred(screen.widthPx / scale, place.w, screen.twipsPerPixelX),
              Centred(screen.heightPx / scale, place.h, screen.twipsPerPixelY));
}

}  // namespace vorka::settings
