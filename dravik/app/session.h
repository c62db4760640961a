// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows of Dravik share: the drive record, the plotting choices,
// the prompts every modal question goes through and the locale numbers are
// typed in. The program owns one Session for its whole run; tests make their
// own with a scratch work folder and scripted prompts.
#include "common/ui/prompts.h"
#include "dravik/data/drive_data.h"
#include "dravik/plotting/plot_selection.h"

#include <QLocale>

namespace dravik {

struct Session {
    Session(DriveData &data, PlotSelection &plot, common::ui::Prompts &prompts)
        : data(data), plot(plot), prompts(prompts)
    {
    }

    DriveData &data;
    PlotSelection &plot;
    common::ui::Prompts &prompts;
    QLocale locale = QLocale::system();

    // Interval of the simulation's tick timer. A tick is at most 100 steps,
    // well under a millisecond, so a zero interval only removes the waiting
    // between ticks; the progress bar still repaints between them.
    int simulationIntervalMs = 0;

    // How long a run goes on before its progress window appears: a shorter
    // run leaves no window flashing by.
    int progressRevealMs = 300;
};

} // namespace dravik
