// The change-password dialog, opened from the settings dialog. It stores the new password number
// itself, at once: cancelling the settings dialog afterwards does not undo the change.
#pragma once

#include "forms/Form.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

class frmPassword : public forms::Form {
public:
    // `settingsDialog`, when given, gets the focus on its "cmdOK" after a successful change.
    explicit frmPassword(process::Process& saver, forms::Form* settingsDialog = nullptr);

    forms::Label lblOld;
    forms::TextBox txtOld;
    forms::Label lblNew;
    forms::TextBox txtNew;
    forms::Label lblRetype;
    forms::TextBox txtRetype;
    forms::CommandButton cmdOK;
    forms::CommandButton cmdCancel;

private:
    void Form_Load_();
    void txtOld_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    void EnableNew(bool on);
    void Refuse(const std::string& message, forms::TextBox& focusTo);

    process::Process& saver_;
    forms::Form* settingsDialog_;
};

}  // namespace vorka::settings
