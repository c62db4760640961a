// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window benchmarks share: a QApplication on the offscreen platform
// (unless a display is asked for), prompts that answer every question with
// "OK", a look-up of the visible window of a given objectName, and the
// program's main.
#include "bench/support/bench_main.h"
#include "common/ui/prompts.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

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

// The application, made on first use and destroyed by runBenchmarks().
inline QApplication &application()
{
    static int argc = 1;
    static char name[] = "window_bench";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// The main of a window benchmark program. The application goes before main
// returns: left to the exit handlers, it would outlive Qt's own statics that
// its destructor still uses, and the program would crash on leaving.
inline int runBenchmarks(int argc, char **argv)
{
    const int status = runRegisteredBenchmarks(argc, argv);
    delete QApplication::instance();
    return status;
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
