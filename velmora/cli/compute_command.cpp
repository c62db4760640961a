#include "velmora/cli/cli_output.h"
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"
#include "velmora/export/spreadsheet_export.h"

namespace velmora::cli {

int runCompute(const QStringList &args)
{
    const CliOptions options = parseCliOptions(args);
    if (!options.error.isEmpty()) {
        printError(options.error + QLatin1Char('\n'));
        return 1;
    }
    if (const auto unknown = findUnknownOption(options, {QStringLiteral("--export")})) {
        printError(*unknown + QLatin1Char('\n'));
        return 1;
    }
    const QString path = options.values.value(QStringLiteral("--export"));
    if (path.isEmpty()) {
        printError(QStringLiteral("Brak opcji --export PLIK.\n"));
        return 1;
    }

    if (const auto refused = outputOverwritesInput(args, path)) {
        printError(*refused + QLatin1Char('\n'));
        return 2;
    }

    QLocale locale;
    int status = 1;
    const std::optional<VelmoraModel> model = loadComputedModel(args, &locale, &status);
    if (!model)
        return status;

    const ExportResult written = writeExport(*model, locale, path);
    if (!written.ok) {
        printError(messageForTerminal(written.errorMessage) + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

} // namespace velmora::cli
