// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The subcommands of dravik-cli, the rows of its command table. Each takes
// the arguments after its name and says how it ended (common/cli/result.h).
#include "common/cli/result.h"

#include <QStringList>

namespace dravik::cli {

common::cli::Result runSimulate(const QStringList &args);
common::cli::Result runChart(const QStringList &args);
common::cli::Result runDesign(const QStringList &args);
common::cli::Result runCsv(const QStringList &args);

} // namespace dravik::cli
