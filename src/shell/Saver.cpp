/*
 * Builds the process context with its subsystems and hands plain pointers to them to Share, so the
 * layers below can reach them while Saver keeps the ownership.
 */
#include "shell/Saver.h"

#include "about/frmAboutBox.h"
#include "display/DisplayEngine.h"
#include "preview/ControlForm.h"
#include "shell/frmScrnSavr.h"
#include "sound/Sound.h"

namespace vorka::shell {

Saver::Saver(platform::Platform& p)
    : process::Process(p),
      director(*this),
      display_(std::make_unique<display::DisplayEngine>(*this)),
      saverWindow_(std::make_unique<frmScrnSavr>(*this)),
      sounds_(std::make_unique<sound::Sounds>(*this)) {
    Share({saverWindow_.get(), &saverWindow_->SceneTimer, display_.get(), sounds_.get()});
}

// Defined here because unique_ptr needs complete types to delete, and the header only
// forward-declares the forms.
Saver::~Saver() = default;

frmScrnSavr& Saver::saverWindow() { return *saverWindow_; }

}  // namespace vorka::shell
