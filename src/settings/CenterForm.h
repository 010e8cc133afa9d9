// Centring a dialog on the screen.
#pragma once

namespace vorka::forms {
class Form;
}
namespace vorka::process {
class Process;
}

namespace vorka::settings {

// Moves the form so that it sits in the middle of the screen. The half of the free space is taken
// in twips, where it may end in a half twip, and the place in pixels is the whole pixels of it
// (rounded down, also when the form is larger than the screen and the place is negative). The
// form's size is its client size: the window frame is the window system's and is not counted.
void CenterForm(process::Process& saver, forms::Form& form);

}  // namespace vorka::settings
