// The contribution-information window behind the settings dialog's hidden button: a short text
// on how to add a scene of one's own, a picture and OK.
#pragma once

#include "forms/Form.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

class frmContribute : public forms::Form {
public:
    explicit frmContribute(process::Process& saver);

    forms::PictureBox imgPicture;
    forms::Label lblTitle;
    forms::Label lblText;
    forms::CommandButton cmdOK;

private:
    process::Process& saver_;
};

}  // namespace vorka::settings
