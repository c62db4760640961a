// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli csv: the data records of a results file as comma-separated text
// for spreadsheets and scripts.
#include "dravik/cli/commands.h"
#include "dravik/cli/data_options.h"
#include "dravik/simulation/results_file.h"

#include "common/records/files.h"

#include <QFileInfo>
#include <charconv>
#include <cstdio>

namespace dravik::cli {

namespace {

// Shortest text that reads back as the same single, period as separator.
void appendNumber(QByteArray &out, float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

} // namespace

common::cli::Result runCsv(const QStringList &args)
{
    const auto options = commandOptions(args, {}, {QStringLiteral("--results"), QStringLiteral("--output")});
    if (!options)
        return 1;
    const auto results = options->value(QStringLiteral("--results"));
    const auto output = options->value(QStringLiteral("--output"));
    if (!results || results->isEmpty() || !output || output->isEmpty()) {
        printMessage(QStringLiteral(" Należy podać --results PLIK.ch i --output PLIK.csv."));
        return 1;
    }
    if (const QString problem = common::records::inputFileProblem(*results); !problem.isEmpty()) {
        printMessage(problem);
        return 2;
    }
    if (common::records::sameFile(*results, *output)) {
        printMessage(QStringLiteral(" Plik wynikowy %1 jest plikiem danych --results; nie zapisano go.").arg(*output));
        return 2;
    }

    ResultsReader reader(*results);
    if (!reader.isOpen()) {
        printMessage(reader.problem());
        return 2;
    }
    const auto first = reader.read(1);
    const auto second = reader.read(2);
    if (!reader.readProblem().isEmpty()) {
        printMessage(reader.readProblem());
        return 1;
    }
    if (!first || !second || (*first)[0] != kResultsMark) {
        printMessage(QStringLiteral(" Niewłaściwy format pliku!"));
        return 2;
    }

    // Written as it is read, one record at a time: the text never has to fit
    // in memory. A record cut short at the end (an interrupted writer) is
    // left out; a record that cannot be read fails the whole conversion.
    common::records::AtomicFile file(*output);
    const int last = reader.recordCount();
    QByteArray line("t,ia,omega,u,Te,TL,if,Ea\n");
    bool ok = file.write(line);
    int rows = 0;
    for (int k = 3; ok && k <= last; ++k) {
        const auto record = reader.read(k);
        if (!record)
            break;  // a failed read: no record of the file lies beyond its end
        line.clear();
        for (int i = 0; i < 8; ++i) {
            if (i > 0)
                line.append(',');
            appendNumber(line, (*record)[i]);
        }
        line.append('\n');
        ok = file.write(line);
        ++rows;
    }
    if (!reader.readProblem().isEmpty()) {
        // A hole in the time series is no conversion of the run.
        file.discard();
        printMessage(reader.readProblem() + QStringLiteral("\n Nie zapisano pliku %1.").arg(*output));
        return 1;
    }
    if (!ok || !file.commit()) {
        printMessage(common::records::writeFailureMessage(*output, {false, file.error()}));
        return 1;
    }
    printLine(stdout, QStringLiteral("Zapisano %1 rekordów danych do %2").arg(rows).arg(*output));
    return 0;
}

} // namespace dravik::cli
