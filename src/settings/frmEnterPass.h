// The leave prompt: asked before a protected run ends. Only a text with the right password number
// lets the run end; the prompt closes by itself 15 seconds after it appeared, also while the user
// is typing, so a passer-by cannot keep the animation frozen behind it.
#pragma once

#include <cstdint>

#include "forms/Form.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

class frmEnterPass : public forms::Form {
public:
    explicit frmEnterPass(process::Process& saver);

    forms::Label Label1;
    forms::Label Label2;
    forms::TextBox txtPassword;
    forms::CommandButton cmdOK;
    forms::CommandButton cmdCancel;
    // Off at design; whoever shows the prompt switches it on just before, and typing never
    // restarts it.
    forms::Timer tmrTimeOut;

    // passwordResult::NotDecided until the prompt closes, then Correct, Cancelled or Wrong.
    int16_t PasswordResult = 0;

private:
    void Form_Load_();
    void Form_Activate_();
    void Form_Unload_();
    void cmdOK_Click();
    void cmdCancel_Click();
    void tmrTimeOut_Timer();

    process::Process& saver_;
    bool activated_ = false;
};

}  // namespace vorka::settings
