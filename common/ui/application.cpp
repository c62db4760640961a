// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/application.h"

#include "common/ui/qt_prompts.h"

#include <new>

namespace common::ui {

QString outOfMemoryMessage()
{
    return QStringLiteral(" Czynność przerwana: za mało pamięci.\r Zapisz dane i zamknij zbędne okna lub programy.");
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        // The handler was left half-way; what it built is gone with the
        // unwinding, the program's data are as they were before it.
        QtPrompts prompts;
        prompts.message(activeWindow(), Icon::Error, outOfMemoryTitle(), outOfMemoryMessage(), Buttons::Ok);
        return false;
    }
}

} // namespace common::ui
