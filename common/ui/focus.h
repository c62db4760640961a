// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus after a dialog. A window system does not always give it back to
// the window a dialog came from: under openbox, a dialog that closes right
// after a message box of its own leaves no window active, and the function
// keys do nothing until the user clicks somewhere.
class QWidget;

namespace common::ui {

// Makes the window of `owner` the active one again, unless another modal
// dialog has taken over meanwhile or another window is already active.
void returnFocusTo(QWidget *owner);

} // namespace common::ui
