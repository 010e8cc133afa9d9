// The splash at the start of a run and the about box of the settings dialog.
#pragma once

namespace vorka::shell {
class Saver;
}

namespace vorka::about {

class frmAboutBox;

// The process's one about box, made when first needed.
frmAboutBox& AboutBox(shell::Saver& saver);

// Readies the box as the splash before the display objects exist: no OK button, the framed
// picture shown (which loads the box and starts its torch), SplashDone false.
void PrepareSplash(shell::Saver& saver);

// Shows the splash without waiting, presents the back buffer, puts the splash on top and starts
// its 15-second timer. Prepares it first when PrepareSplash has not run. Does nothing when the
// splash was already closed (a close from outside counts as the splash having finished).
void ShowSplash(shell::Saver& saver);

// Unloads the splash once the start sequence is done waiting for it.
void UnloadSplash(shell::Saver& saver);

// The settings dialog's About button: the box with its OK button and caption "About...", shown
// modally; returns when it is closed.
void ShowAboutBox(shell::Saver& saver);

}  // namespace vorka::about
