// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The example drive as the data dialog commits it, built field by field so
// that the simulation tests do not depend on the dialog's own code, and a
// reader of whole results files.
#include "dravik/data/drive_data.h"
#include "dravik/simulation/results_file.h"

#include <QString>
#include <vector>

namespace dravik::simtest {

inline DriveData exampleDrive(const QString &folder)
{
    DriveData d;
    d.resetToStartupDefaults(folder);
    d.Pn = 13000;
    d.Uan = 220;
    d.Ian = 67.7f;
    d.Ra = 0.4f;
    d.Laa = 0.02f;
    d.nn = 1500;
    d.Jn = 1.2f;
    d.Pfn = 186;
    d.Ufn = 110;
    d.A = 100;
    d.Ian0 = 0;
    d.nn0 = 0;
    d.SupplyMode = SupplyModes::Nominal;
    d.Rd1On = kYes;
    d.Rd2On = kYes;
    d.Rd1 = 0.67141f;
    d.Rd2 = 0.40569f;
    d.td1 = 1.76f;
    d.td2 = 2.82f;
    d.Toff = 6;
    d.Eps = 0.001;
    d.LoadMode = LoadModes::TorqueLaw;
    d.LoadConstOn = kYes;
    d.LoadA = 82.76f; // rated torque, as the preset writes it
    d.ExcitationMode = ExcitationModes::SteadyNominal;
    d.ResultsName = QStringLiteral("Symulacja");
    d.DataEntered = kYes;
    d.computeDerivedQuantities();
    return d;
}

inline std::vector<ResultsRecord> readAllRecords(const QString &path)
{
    ResultsReader reader(path);
    std::vector<ResultsRecord> records;
    for (int k = 1; k <= reader.recordCount(); ++k) {
        if (auto r = reader.read(k))
            records.push_back(*r);
    }
    return records;
}

} // namespace dravik::simtest
