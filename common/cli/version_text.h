// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What `--version` prints: the tool's name and release on the first line (the
// line scripts and bug reports quote), then the licence in the GNU form that
// help2man turns into the manual page's copyright section.
#include "common/version.h"

#include <QString>

namespace common::cli {

inline QString versionText(const QString &program)
{
    return program + QLatin1Char(' ') + QLatin1String(common::kVersion)
        + QStringLiteral("\n"
                         "Copyright © 2026 Zespół Velmora i Dravik\n"
                         "Licencja GPLv3+: GNU GPL w wersji 3 lub późniejszej <https://gnu.org/licenses/gpl.html>.\n"
                         "To jest wolne oprogramowanie: można je zmieniać i rozpowszechniać.\n"
                         "Nie ma ŻADNEJ GWARANCJI w granicach dozwolonych przez prawo.\n");
}

} // namespace common::cli
