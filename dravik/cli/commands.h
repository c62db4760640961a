// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of dravik-cli. Each takes the arguments after its name and
// returns the process exit status (0 success, 2 refused data or file, 1 other).
#include <QStringList>

namespace dravik::cli {

int runSimulate(const QStringList &args);
int runChart(const QStringList &args);
int runDesign(const QStringList &args);
int runCsv(const QStringList &args);

} // namespace dravik::cli
