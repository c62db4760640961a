// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window benchmarks share: a QApplication on the offscreen platform
// (unless a display is asked for), prompts that answer every question with
// "OK", and a look-up of the visible window of a given objectName.
#include "common/ui/prompts.h"

#include <QApplication>
#include <QWidget>

namespace bench_support {

// Answers every question with "OK"; the measured paths ask none.
class SilentPrompts final : public common::ui::Prompts {
public:
    common::ui::Answer message(QWidget *, common::ui::Icon, const QString &, const QString &,
                               common::ui::Buttons) override
    {
        return common::ui::Answer::Ok;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    common::ui::SaveChoice saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    std::optional<QString> input(QWidget *, const QString &, const QString &, const QString &,
                                 const QString &) override
    {
        return std::nullopt;
    }
    bool openWithDesktop(const QString &) override { return true; }
    bool startProgram(const QString &, const QStringList &) override { return true; }
    bool printerSetup(QWidget *, QPrinter &, const QString &) override { return false; }
};

inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "window_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

inline QWidget *visibleWindow(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace bench_support
