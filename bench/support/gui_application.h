// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts and painting need a GUI application; a benchmark has no display, so
// it runs on the offscreen platform unless the environment names another.
#include <QGuiApplication>

inline void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "vd_bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
