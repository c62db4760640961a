// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli estimate: the motor's circuit from laboratory tests or from
// catalogue figures, written as a .ch1 file, with the table of how well it fits.
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"
#include "velmora/estimate/estimate.h"

#include "common/cli/locale_option.h"
#include "common/cli/output.h"
#include "common/records/files.h"

#include <QFileInfo>

namespace velmora::cli {

namespace {

using common::cli::printLine;

// The option names this command reads; none of the shared data options is among them, so --motor,
// --scenario and the like are refused here as unknown.
const QString kTests = QStringLiteral("--tests");
const QString kCatalogue = QStringLiteral("--catalogue");
const QString kOutput = QStringLiteral("--output");

// The input file's own refusal, named after the file.
common::cli::Result refuseInput(const QString &path, const QString &message)
{
    // Prints "path: message" on stderr and gives the refusal status, so a bad input file is
    // reported the same way whether parsing or estimation rejected it.
    printLine(stderr, QStringLiteral("%1: %2").arg(path, message));
    return common::cli::Result::kRefused;
}

} // namespace

// The checks run in a fixed order, and each one stops the command: option syntax, unknown names,
// the choice of input, --output, --locale, and then the input file itself. Usage errors return 1.
// Problems with where the input is or what it holds are refusals. The .ch1 file is written before
// anything reaches stdout.
common::cli::Result runEstimate(const QStringList &args)
{
    const CliOptions options = parseCliOptions(args);
    if (!options.error.isEmpty()) {
        printLine(stderr, options.error);
        return 1;
    }
    // The common unknownOption is used rather than findUnknownOption, because findUnknownOption
    // would let the data options through.
    if (const auto unknown = common::cli::unknownOption(
            options, {kTests, kCatalogue, kOutput, QStringLiteral("--locale"), QStringLiteral("--help")})) {
        printLine(stderr, common::cli::unknownOptionMessage(*unknown) + QStringLiteral(" (zobacz velmora-cli --help)"));
        return 1;
    }
    // Giving both --tests and --catalogue, or neither, makes the two contains() results equal. For
    // example, only --tests gives true against false and passes.
    const bool fromTests = options.values.contains(kTests);
    if (fromTests == options.values.contains(kCatalogue)) {
        printLine(stderr, QStringLiteral("Podaj dokładnie jedno z: --tests PLIK albo --catalogue PLIK."));
        return 1;
    }
    // value() gives an empty string when --output is absent, so a missing option and an empty
    // value are refused alike.
    const QString output = options.values.value(kOutput);
    if (output.isEmpty()) {
        printLine(stderr, QStringLiteral("Brak opcji --output PLIK.ch1."));
        return 1;
    }
    const std::optional<QString> localeName = options.value(QStringLiteral("--locale"));
    const std::optional<QLocale> locale = common::cli::localeOption(localeName);
    if (!locale) {
        printLine(stderr, QStringLiteral("Nieznane ustawienia regionalne: %1").arg(*localeName));
        return 1;
    }

    const QString input = options.values.value(fromTests ? kTests : kCatalogue);
    // This is checked before the file is read or written, and it compares files rather than path
    // texts, so the output can never replace the data it was estimated from.
    if (common::records::sameFile(input, output)) {
        printLine(stderr, QStringLiteral("Plik wynikowy %1 jest plikiem danych wejściowych; nie zapisano go.").arg(output));
        return 2;
    }
    if (const QString problem = common::records::inputFileProblem(input); !problem.isEmpty()) {
        printLine(stderr, problem.trimmed());
        return 2;
    }
    const common::records::ReadResult read = common::records::readAll(input);
    if (!read.ok()) {
        printLine(stderr, read.problem.trimmed());
        return 1;
    }

    // Either branch leaves the estimate or a refusal text. The refusal covers data that give no
    // circuit, and it is reported under the input's name like a parse error.
    std::variant<estimate::Estimate, QString> estimated;
    if (fromTests) {
        const auto parsed = estimate::parseTests(read.bytes);
        if (const auto *error = std::get_if<estimate::InputError>(&parsed))
            return refuseInput(input, error->message);
        estimated = estimate::estimateFromTests(std::get<estimate::LabTests>(parsed));
    } else {
        const auto parsed = estimate::parseCatalogue(read.bytes);
        if (const auto *error = std::get_if<estimate::InputError>(&parsed))
            return refuseInput(input, error->message);
        estimated = estimate::estimateFromCatalogue(std::get<estimate::Catalogue>(parsed));
    }
    if (const auto *refusal = std::get_if<QString>(&estimated))
        return refuseInput(input, *refusal);
    const estimate::Estimate &result = std::get<estimate::Estimate>(estimated);

    // The notes name the input file, unless its name holds characters a .ch1 cannot.
    MotorRecord record =
        estimate::estimateRecord(result, QStringLiteral(" (plik %1)").arg(QFileInfo(input).fileName()));
    // When the file name brings a character the notes cannot hold, the record is rebuilt without
    // the file-name suffix instead of refusing the whole estimate.
    if (notesCharacterFault(record.notes))
        record = estimate::estimateRecord(result);
    // The file is written before any output on stdout, so the fit table and the circuit appear
    // only when the file was saved.
    const common::records::WriteResult written = saveMotorFile(output, record);
    if (!written.ok) {
        printLine(stderr, common::cli::messageForTerminal(written.error));
        return 1;
    }
    // Both texts use the --locale number format; the input file was parsed by the estimate parsers
    // without it.
    common::cli::print(stdout, estimate::figuresTable(result, *locale));
    common::cli::print(stdout, QStringLiteral("\nObwód (gwiazda równoważna), zapisany w %1:\n").arg(output)
                                   + estimate::circuitText(result.motor, *locale));
    return 0;
}

} // namespace velmora::cli
