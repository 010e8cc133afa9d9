// The wrong-password notice: shown after a wrong answer to the leave prompt, for at most ten
// seconds; the run goes on behind it.
#pragma once

#include "forms/Form.h"

namespace vorka::process {
class Process;
}

namespace vorka::settings {

class frmWrongPass : public forms::Form {
public:
    explicit frmWrongPass(process::Process& saver);

    forms::Label Label1;
    forms::Label Label2;
    forms::CommandButton Command1;
    forms::Timer tmrTimeOut;  // started on load

private:
    void Form_Load_();
    void Form_KeyDown_(int key, int shift);
    void Command1_Click();
    void tmrTimeOut_Timer();

    process::Process& saver_;
};

}  // namespace vorka::settings
