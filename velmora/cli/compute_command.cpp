// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"
#include "velmora/export/spreadsheet_export.h"

#include "common/cli/output.h"

namespace velmora::cli {

// Exit status is 1 for option errors and write failures, 2 when --export would overwrite the
// --motor file, and otherwise whatever loadComputedModel reports for refused data.
common::cli::Result runCompute(const QStringList &args)
{
    const CliOptions options = parseCliOptions(args);
    if (!options.error.isEmpty()) {
        common::cli::printLine(stderr, options.error);
        return 1;
    }
    if (const auto unknown = findUnknownOption(options, {QStringLiteral("--export")})) {
        common::cli::printLine(stderr, *unknown);
        return 1;
    }
    const QString path = options.values.value(QStringLiteral("--export"));
    if (path.isEmpty()) {
        common::cli::printLine(stderr, QStringLiteral("Brak opcji --export PLIK."));
        return 1;
    }

    // Checked before the model is loaded, so a refused path costs no computation and leaves the
    // motor file untouched.
    if (const auto refused = outputOverwritesInput(args, path)) {
        common::cli::printLine(stderr, *refused);
        return 2;
    }

    QLocale locale;
    int status = 1;
    const std::optional<VelmoraModel> model = loadComputedModel(args, &locale, &status);
    if (!model)
        return status;

    // The export uses the same locale the data were read in; a failed write's message is
    // reformatted for the terminal.
    const ExportResult written = writeExport(*model, locale, path);
    if (!written.ok) {
        common::cli::printLine(stderr, common::cli::messageForTerminal(written.errorMessage));
        return 1;
    }
    return 0;
}

} // namespace velmora::cli
