#include "settings/CenterForm.h"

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
    // In the dialogs' own pixels: a scaled dialog is centred on the real screen.
    form.move(Centred(screen.dialogWidthPx(), place.w, screen.twipsPerPixelX),
              Centred(screen.dialogHeightPx(), place.h, screen.twipsPerPixelY));
}

}  // namespace vorka::settings
