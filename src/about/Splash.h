// The splash at the start of a run and the about box of the settings dialog. They are one box per
// process, kept by the shell in `slot` and made there when first needed.
#pragma once

#include <memory>

namespace vorka::platform {
struct ScreenMetrics;
}
namespace vorka::process {
class Process;
}

namespace vorka::about {

class frmAboutBox;

// How many device pixels, each way, one pixel of the splash's design takes on this screen. The
// design (488 x 319) would be a small patch of unreadable text on a large screen, so the splash
// grows by whole steps (crisp pictures) with the screen's height, one step per 540 rows: a
// 1080-row screen draws it twice as large, and it keeps to the middle three fifths of the
// screen's height at any size. Never below the desktop's scale for dialogs, never larger than
// the screen, at least 1.
int SplashScale(const platform::ScreenMetrics& screen);

// The process's one about box, made in `slot` when first needed.
frmAboutBox& AboutBox(process::Process& saver, std::unique_ptr<frmAboutBox>& slot);

// Readies the box as the splash before the display objects exist: no OK button, the framed
// picture shown (which loads the box and starts its torch), SplashDone false.
void PrepareSplash(process::Process& saver, std::unique_ptr<frmAboutBox>& slot);

// Shows the splash without waiting, presents the back buffer, puts the splash on top and starts
// its 15-second timer. Prepares it first when PrepareSplash has not run. Does nothing when the
// splash was already closed (a close from outside counts as the splash having finished).
void ShowSplash(process::Process& saver, std::unique_ptr<frmAboutBox>& slot);

// Unloads the splash once the start sequence is done waiting for it.
void UnloadSplash(std::unique_ptr<frmAboutBox>& slot);

// The settings dialog's About button: the box with its OK button and caption "About...", shown
// modally; returns when it is closed.
void ShowAboutBox(process::Process& saver, std::unique_ptr<frmAboutBox>& slot);

}  // namespace vorka::about
