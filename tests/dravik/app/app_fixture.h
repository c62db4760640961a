// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Dravik session for window tests: the drive record and the plotting
// choices in their start-up state with a scratch work folder, the scripted
// prompts, the C locale (decimal point) unless a test says otherwise, and
// helpers to make results files in the work folder.
#include "support/window_test.h"

#include "dravik/app/session.h"
#include "dravik/data/drive_data.h"
#include "dravik/plotting/plot_selection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace dravik::testing {

using testing_support::FakePrompts;
using testing_support::PromptCall;

class AppTest : public testing_support::WindowTest {
protected:
    AppTest() : session(data, plot, prompts)
    {
        data.resetToStartupDefaults(folder.path());
        plot.resetToStartupDefaults();
        session.locale = QLocale::c();
    }

    // `name` in the work folder.
    QString pathOf(const QString &name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    DriveData data;
    PlotSelection plot;
    Session session;
};

} // namespace dravik::testing
