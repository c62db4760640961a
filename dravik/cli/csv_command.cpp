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

int runCsv(const QStringList &args)
{
    if (!knownArguments(args, {},
                        {QStringLiteral("--results"), QStringLiteral("--output")}))
        return 1;
    const auto results = optionValue(args, QStringLiteral("--results"));
    const auto output = optionValue(args, QStringLiteral("--output"));
    if (!results || results->isEmpty() || !output || output->isEmpty()) {
        printLine(stderr, QStringLiteral(" Należy podać --results PLIK.ch i --output PLIK.csv."));
        return 1;
    }
    if (!QFileInfo(*results).isFile()) {
        printLine(stderr, QStringLiteral(" Nie znaleziono pliku %1.").arg(*results));
        return 2;
    }

    ResultsReader reader(*results);
    const auto first = reader.read(1);
    const auto second = reader.read(2);
    if (!reader.isOpen() || !first || !second || (*first)[0] != kResultsMark) {
        printLine(stderr, QStringLiteral(" Niewłaściwy format pliku!"));
        return 2;
    }

    // A record cut short at the end (an interrupted writer) is left out.
    const int last = reader.recordCount();
    QByteArray text("t,ia,omega,u,Te,TL,if,Ea\n");
    text.reserve(text.size() + qsizetype(last) * 100);
    int rows = 0;
    for (int k = 3; k <= last; ++k) {
        const auto record = reader.read(k);
        if (!record)
            continue;
        for (int i = 0; i < 8; ++i) {
            if (i > 0)
                text.append(',');
            appendNumber(text, (*record)[i]);
        }
        text.append('\n');
        ++rows;
    }

    const auto written = common::records::writeFileAtomically(*output, text);
    if (!written.ok) {
        printLine(stderr, common::records::writeFailureMessage(*output, written));
        return 1;
    }
    printLine(stdout, QStringLiteral("Zapisano %1 rekordów danych do %2").arg(rows).arg(*output));
    return 0;
}

} // namespace dravik::cli
