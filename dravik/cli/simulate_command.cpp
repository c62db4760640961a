// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli simulate: the run that the data dialog's "OK" starts, without
// its progress window.
#include "dravik/cli/commands.h"
#include "dravik/cli/data_options.h"
#include "dravik/data/drive_presets.h"
#include "dravik/simulation/simulation_run.h"

#include "common/cli/field_settings.h"
#include "common/records/files.h"
#include "common/records/work_folder.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace dravik::cli {

namespace {

} // namespace

common::cli::Result runSimulate(const QStringList &args)
{
    // commandOptions receives the flag options, the value options and the shared --set option;
    // when it yields nothing, the command ends with status 1 before anything else is read.
    const auto options = commandOptions(args, {QStringLiteral("--example")},
                                        {QStringLiteral("--data"), QStringLiteral("--name"), QStringLiteral("--folder"),
                                         QStringLiteral("--locale")},
                                        {common::cli::kSetOption});
    if (!options)
        return 1;
    int status = 0;
    // When no locale comes back, localeOption has already set its own exit status through &status,
    // and that status is returned unchanged.
    const auto locale = localeOption(*options, &status);
    if (!locale)
        return status;

    // Name and folder first, so that a mistyped option costs no run.
    QString name = QStringLiteral("Symulacja");
    // Without --name, the results file keeps the default name set just above.
    if (const auto given = options->value(QStringLiteral("--name"))) {
        // The same filter as the dialog's "..." button.
        const auto filtered = filterResultsName(*given);
        // An empty result means the filter left no allowed character. Status 2 marks a bad option
        // value, while status 1 marks a failure of the environment or the run.
        if (!filtered) {
            printMessage(QStringLiteral(" Nazwa pliku wyników \"%1\" nie zawiera dozwolonych znaków"
                                             " (litery A-Z bez Q i V, Ą Ć Ł Ó Ś Ź Ż, cyfry, spacje i \"-\").")
                                  .arg(*given));
            return 2;
        }
        name = *filtered;
    }
    QString folder;
    // Without --folder, the start folder is used. Its empty path means it cannot serve, and its
    // problem text then opens the message.
    if (const auto given = options->value(QStringLiteral("--folder")); !given) {
        const common::records::StartFolder current = common::records::startFolder();
        if (current.path.isEmpty()) {
            printMessage(current.problem
                                  + QStringLiteral(" Nie zapisano pliku wyników; podaj --folder KATALOG"
                                                   " albo uruchom polecenie w istniejącym katalogu."));
            return 1;
        }
        folder = current.path;
    } else {
        const QFileInfo info(*given);
        // An empty --folder is reported the same way as a folder that does not exist.
        if (given->isEmpty() || !info.exists()) {
            printMessage(QStringLiteral(" Katalog %1 nie istnieje.").arg(*given));
            return 2;
        }
        if (!info.isDir()) {
            printMessage(QStringLiteral(" %1 nie jest katalogiem.").arg(*given));
            return 2;
        }
        // The absolute path is stored; workFolderFor then converts it to native separators with
        // one trailing separator.
        folder = info.absoluteFilePath();
    }

    // loadDriveData reports its own fault and passes the exit status back through &status.
    auto data = loadDriveData(*options, *locale, &status);
    if (!data)
        return status;
    data->WorkFolder = workFolderFor(folder);
    data->ResultsName = name;

    // resultsPathFor builds the path from the WorkFolder and ResultsName assigned just above, so
    // those assignments must come first. Without this check the run would write its results over
    // the --data input.
    if (const auto dataPath = options->value(QStringLiteral("--data"));
        dataPath && common::records::sameFile(*dataPath, resultsPathFor(*data))) {
        printMessage(QStringLiteral(" Plik wyników %1 jest plikiem danych --data; nie zapisano go.")
                              .arg(QDir::toNativeSeparators(resultsPathFor(*data))));
        return 2;
    }

    SimulationRun run(*data, *locale);
    // runToEnd finishes the whole simulation before returning. A non-empty resultsError means the
    // results file was not written.
    run.runToEnd();
    if (!run.resultsError().isEmpty()) {
        printMessage(run.resultsError());
        return 1;
    }

    printLine(stdout, QStringLiteral("Plik wyników: %1").arg(QDir::toNativeSeparators(run.resultsPath())));
    // The step is held in seconds and printed in milliseconds, with up to 10 significant digits in
    // the locale's format; for example, a step of 0.0005 prints as 0.5.
    printLine(stdout, QStringLiteral("Krok całkowania h = %1 ms").arg(locale->toString(run.step() * 1000.0, 'g', 10)));
    printLine(stdout, QStringLiteral("Liczba kroków N = %1").arg(run.plannedSteps()));
    printLine(stdout, QStringLiteral("Zapis co d = %1 krok(ów)").arg(run.recordInterval()));
    printLine(stdout, QStringLiteral("Ponowne starty (zmniejszenie h): %1").arg(run.restarts()));
    printLine(stdout, QStringLiteral("Rekordy danych: %1").arg(run.dataRecords()));
    return 0;
}

} // namespace dravik::cli
