// Leaving the run: every exit request of the saver window and of the splash comes here. It lives
// with the password dialogs it opens, below both windows that ask it: the shell's saver window and
// the about layer's splash.
#pragma once

#include "forms/Form.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

// Ends the program, or, when the saver is password-protected, asks for the password first and
// returns when the run is to go on (cancelled, timed out, wrong password, or one of our error
// boxes is open). `caller` is made topmost again when the run goes on. Only the saver window's
// variant (`writesVolume`) stores "Volume" on the way out.
void EndScreensaver(process::Process& saver, forms::Form& caller, bool writesVolume);

}  // namespace vorka::settings
