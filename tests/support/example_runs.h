// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results files of real runs of the example drive, for the tests that lay
// one run over another: the example itself (starting resistors, 6 s) and the
// same drive started on a current-limited supply instead (no resistors, a
// higher current, 4 s).
#include "dravik/data/drive_presets.h"
#include "dravik/simulation/simulation_run.h"

#include <QLocale>
#include <QString>

namespace vdtest {

inline constexpr float kExampleRunEnd = 6.0f;
inline constexpr float kCurrentLimitRunEnd = 4.0f;
// The limit of the current-limit run: 2.5 Ian, above the example's peak.
inline constexpr float kCurrentLimitFactor = 2.5f;

// Runs the example drive (or its current-limited start) into
// `folder`/`name`.ch; returns the file's path, empty when the run failed.
inline QString writeExampleRun(const QString &folder, const QString &name, bool currentLimit = false)
{
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    dravik::DriveData data = dravik::exampleDriveData(folder, locale);
    data.ResultsName = name;
    if (currentLimit) {
        data.SupplyMode = dravik::SupplyModes::CurrentLimit;
        data.IaLimit = kCurrentLimitFactor * data.Ian;
        data.Rd1On = data.Rd2On = dravik::kNo;
        data.Toff = kCurrentLimitRunEnd;
        data.computeDerivedQuantities();
    }
    dravik::SimulationRun run(data, locale);
    run.runToEnd();
    return run.resultsError().isEmpty() ? run.resultsPath() : QString();
}

} // namespace vdtest
