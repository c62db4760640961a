// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of velmora-cli, the rows of its command table. Each takes
// the arguments after its name and says how it ended (common/cli/result.h).
#include "common/cli/result.h"

#include <QStringList>

namespace velmora::cli {

common::cli::Result runCompute(const QStringList &args);
common::cli::Result runChart(const QStringList &args);
common::cli::Result runPrint(const QStringList &args);
common::cli::Result runSummary(const QStringList &args);
common::cli::Result runEstimate(const QStringList &args);

} // namespace velmora::cli
