// How the run reacts to run-time errors, by number: a busy surface is retried, a lost surface
// stops the routine quietly (the callers decide what that means), anything else is reported or
// logged and ends the program.
#pragma once

#include "platform/Errors.h"
#include "process/ErrorText.h"
#include "process/Process.h"

namespace vorka::process {

// Switches the scene timer off, waits 50 ms and delivers pending events: what every routine does
// before it retries a statement that found the display busy.
void WaitWhileBusy(Process& saver);

// Runs `statement`, retrying it without limit while it fails with a busy surface. Only the
// failing platform call is repeated, never the work around it.
template <class Statement>
void RetryWhileBusy(Process& saver, Statement&& statement) {
    for (;;) {
        try {
            statement();
            return;
        } catch (const RuntimeError& e) {
            if (e.number() != err::SurfaceBusy) throw;
            WaitWhileBusy(saver);
        }
    }
}

// The ending of the error policy of Main, UpdatePrimary or PickAScene for an error that is
// neither lost nor busy: show the pointer, log or report, clear the mark, end the run.
[[noreturn]] void FatalError(Process& saver, ErrorPlace place, const RuntimeError& error);

}  // namespace vorka::process
