// One process of the saver as the shell builds it: the process context every layer is handed, and
// the subsystems, made here and shared with the layers below through that context. Built once in
// main() and handed down.
#pragma once

#include <memory>

#include "director/Director.h"
#include "platform/Platform.h"
#include "process/Process.h"

namespace vorka::about {
class frmAboutBox;
}
namespace vorka::preview {
class ControlForm;
}

namespace vorka::shell {

class frmScrnSavr;

class Saver : public process::Process {
public:
    explicit Saver(platform::Platform& platform);
    ~Saver();

    director::Director director;

    // The saver window as the shell knows it; the layers below see it as a plain form.
    frmScrnSavr& saverWindow();

    // The splash of a run and the about box of the settings dialog; made when first needed.
    std::unique_ptr<about::frmAboutBox> aboutBox;
    // The preview's form, while the preview mode runs.
    std::unique_ptr<preview::ControlForm> previewForm;

private:
    std::unique_ptr<display::DisplayEngine> display_;
    std::unique_ptr<frmScrnSavr> saverWindow_;
    std::unique_ptr<sound::Sounds> sounds_;
};

}  // namespace vorka::shell
