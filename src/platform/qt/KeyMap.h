// Qt keys to the virtual-key codes the saver's handlers expect (US keyboard layout for the
// punctuation keys).
#pragma once

#include <Qt>

namespace vorka::qtplatform {

// 0 when the key has no virtual-key code.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// Shift 1, Ctrl 2, Alt 4.
int shiftState(Qt::KeyboardModifiers modifiers);
// Left 1, Right 2, Middle 4.
int mouseButtons(Qt::MouseButtons buttons);

}  // namespace vorka::qtplatform
