// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli design: the starting-resistor design of the committed drive data,
// printed as the design window shows its heading and result lines; with
// --output the drive data with the designed steps and contactor times, as
// the window's "Wprowadź w/w wartości rezystancji" transfers them.
#include "dravik/cli/commands.h"
#include "dravik/cli/data_options.h"
#include "dravik/data/drive_file.h"
#include "dravik/design/starter_design.h"

#include "common/cli/field_settings.h"
#include "common/records/files.h"

#include <QDir>
#include <cstdio>

namespace dravik::cli {

namespace {

// A selector position given as --imin / --imax; `fallback` when absent,
// nullopt (with a message) when it is no whole number of the range.
std::optional<int> positionOption(const common::cli::Options &options, const QString &name, int last, int fallback)
{
    const auto text = options.value(name);
    if (!text)
        return fallback;
    bool ok = false;
    const int position = text->toInt(&ok);
    if (!ok || position < 1 || position > last) {
        printMessage(QStringLiteral(" Opcja %1 przyjmuje liczbę całkowitą od 1 do %2.").arg(name).arg(last));
        return std::nullopt;
    }
    return position;
}

} // namespace

common::cli::Result runDesign(const QStringList &args)
{
    const auto options = commandOptions(args, {QStringLiteral("--example")},
                                        {QStringLiteral("--data"), QStringLiteral("--imin"), QStringLiteral("--imax"),
                                         QStringLiteral("--locale"), QStringLiteral("--output")},
                                        {common::cli::kSetOption});
    if (!options)
        return 1;
    int status = 0;
    const auto locale = localeOption(*options, &status);
    if (!locale)
        return status;
    auto data = loadDriveData(*options, *locale, &status);
    if (!data)
        return status;

    const SelectorPositions saved = selectorPositions(*data);
    const auto imin = positionOption(*options, QStringLiteral("--imin"), kIminPositions, saved.imin);
    const auto imax = positionOption(*options, QStringLiteral("--imax"), kImaxPositions, saved.imax);
    if (!imin || !imax)
        return 1;

    const StarterDesign design = designStarter(iminMultiple(*imin), imaxMultiple(*imax), *data, *locale);
    printLine(stdout, design.heading);
    for (const QString &line : design.lines)
        if (!line.isEmpty())
            printLine(stdout, line);

    const auto output = options->value(QStringLiteral("--output"));
    if (!output)
        return 0;
    if (output->isEmpty()) {
        printMessage(QStringLiteral(" Po --output należy podać nazwę pliku .ch2."));
        return 1;
    }
    if (!design.transferAllowed) {
        printMessage(design.note.isEmpty() ? QStringLiteral("Nie wprowadzono: brak stopni rozruchowych.") : design.note);
        return 2;
    }
    if (const auto input = options->value(QStringLiteral("--data")); input && common::records::sameFile(*input, *output)) {
        printMessage(QStringLiteral(" Plik %1 jest plikiem danych --data; nie zapisano go.")
                              .arg(QDir::toNativeSeparators(*output)));
        return 2;
    }
    DriveData designed = *data;
    transferStarterResistances(design, designed);
    storeSelectorPositions({*imin, *imax}, designed);
    const common::records::WriteResult written = saveDriveDataFile(*output, designed);
    if (!written.ok) {
        printMessage(common::records::writeFailureMessage(*output, written));
        return 1;
    }
    printLine(stdout, QStringLiteral("Zapisano dane napędu z dobranymi stopniami do %1").arg(QDir::toNativeSeparators(*output)));
    return 0;
}

} // namespace dravik::cli
