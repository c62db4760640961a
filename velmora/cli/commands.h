// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of velmora-cli. Each takes the arguments after its name and
// returns the process exit status (0 success, 2 refused data or file, 1 other).
#include <QStringList>

namespace velmora::cli {

int runCompute(const QStringList &args);
int runChart(const QStringList &args);
int runPrint(const QStringList &args);

} // namespace velmora::cli
