// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/focus.h"

#include <QApplication>
#include <QWidget>

namespace common::ui {

// Activates the owner's window only while it is visible, no other modal widget is up and no other
// visible window is active; a null owner does nothing.
void returnFocusTo(QWidget *owner)
{
    if (!owner)
        return;
    QWidget *window = owner->window();
    QWidget *modal = QApplication::activeModalWidget();
    if (!window->isVisible() || (modal && modal != window))
        return;
    QWidget *active = QApplication::activeWindow();
    if (active && active != window && active->isVisible())
        return;
    window->activateWindow();
}

} // namespace common::ui
