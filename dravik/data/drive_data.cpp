// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_data.h"

#include "common/records/work_folder.h"

#include <QDir>

namespace dravik {

QString workFolderFor(const QString &folder)
{
    // No folder stays none: a separator alone would name the root folder.
    if (folder.isEmpty())
        return QString();
    // Native form, so that on Windows the folder ends in a backslash as users
    // expect; Qt accepts the native separator in paths on every platform.
    QString result = QDir::toNativeSeparators(folder);
    const QString separator = QDir::toNativeSeparators(QStringLiteral("/"));
    if (!result.endsWith(separator))
        result += separator;
    return result;
}

void DriveData::resetToStartupDefaults(const QString &currentFolder)
{
    // The member initialisers are the start-up values: every number and flag
    // 0, the mode codes 1, component 1 of the load law on, selectors 2 and 4.
    *this = DriveData{};

    WorkFolder = workFolderFor(currentFolder);
}

void DriveData::resetToStartupDefaults()
{
    resetToStartupDefaults(common::records::startFolder().path);
}

void DriveData::computeDerivedQuantities()
{
    // Held in single precision; the intermediate products of the double
    // constants are taken in double before the store, as the formulas read.
    Ifn = Pfn / Ufn;
    Rf = Ufn / Ifn;
    OmegaN = static_cast<float>(static_cast<double>(nn) * kTwoPi / 60.0);
    Laf = (Uan - Ra * Ian) / (Ifn * OmegaN);
    Lff = A * Laa;
    const double omega = OmegaN;
    Bv = 0.01 * static_cast<double>(Pn) / (omega * omega);
}

} // namespace dravik
