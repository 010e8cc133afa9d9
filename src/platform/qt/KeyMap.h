// Qt keys to the virtual-key codes the saver's handlers expect (US keyboard layout for the
// punctuation keys).
#pragma once

#include <Qt>

namespace vorka::qtplatform {

// 0 when the key has no virtual-key code.
int virtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The modifiers of a key event, with the keypad's where the key's keysym (its native virtual key
// on X and on Wayland; 0 when unknown) is one of the keypad's: Qt's Wayland platform (Qt 6.4)
// leaves that modifier out, and the keypad's plus, minus and star would be any other key there.
Qt::KeyboardModifiers keyModifiers(Qt::KeyboardModifiers reported, unsigned keysym);
// Shift 1, Ctrl 2, Alt 4.
int shiftState(Qt::KeyboardModifiers modifiers);
// Left 1, Right 2, Middle 4.
int mouseButtons(Qt::MouseButtons buttons);

}  // namespace vorka::qtplatform
