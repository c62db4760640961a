// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs' application object: memory running out while an event is
// handled (a huge chart, a long file) is said in a message box and the
// program goes on with its data, instead of ending at once and losing what
// was not saved.
#include <QApplication>

namespace common::ui {

class Application final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// The message shown when memory ran out, and its title.
QString outOfMemoryMessage();
inline QString outOfMemoryTitle() { return QStringLiteral(" Brak pamięci."); }

} // namespace common::ui
