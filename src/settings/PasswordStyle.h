// The look shared by the password dialogs: white labels on the dialog's own background, light
// grey password boxes that echo '*' and take at most 20 characters.
#pragma once

#include <string>

#include "forms/Controls.h"
#include "settings/Password.h"

namespace vorka::settings::style {

inline forms::Font Font(double size = 8.25, bool bold = true) {
    return forms::Font{"MS Sans Serif", size, bold};
}

inline void Label(forms::Label& label, std::string caption, forms::Font font = Font()) {
    label.setCaption(std::move(caption));
    label.setForeColor(forms::colour::White);
    label.setTransparent(true);
    label.setFont(std::move(font));
}

inline void PasswordBox(forms::TextBox& box) {
    box.setBackColor(forms::colour::LightGrey);
    box.setForeColor(forms::colour::Black);
    box.setPasswordChar('*');
    box.setMaxLength(PasswordMaxLength);
    box.setFont(Font());
}

inline void Button(forms::CommandButton& button, std::string caption, bool isDefault, bool isCancel,
                   forms::Font font = Font()) {
    button.setCaption(std::move(caption));
    button.setDefault(isDefault);
    button.setCancel(isCancel);
    button.setFont(std::move(font));
}

}  // namespace vorka::settings::style
