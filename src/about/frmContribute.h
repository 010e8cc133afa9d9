// The contribution-information window behind the settings dialog's hidden button: a short text
// on how to add a scene of one's own, a picture and OK.
#pragma once

#include "forms/Form.h"

namespace vorka::shell {
class Saver;
}

namespace vorka::about {

class frmContribute : public forms::Form {
public:
    explicit frmContribute(shell::Saver& saver);

    forms::PictureBox imgPicture;
    forms::Label lblTitle;
    forms::Label lblText;
    forms::CommandButton cmdOK;

private:
    shell::Saver& saver_;
};

}  // namespace vorka::about
