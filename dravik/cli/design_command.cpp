// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli design: the starting-resistor design of the committed drive data,
// printed as the design window shows its heading and result lines.
#include "dravik/cli/commands.h"
#include "dravik/cli/data_options.h"
#include "dravik/design/starter_design.h"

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

int runDesign(const QStringList &args)
{
    const auto options = commandOptions(args, {QStringLiteral("--example")},
                                        {QStringLiteral("--data"), QStringLiteral("--imin"), QStringLiteral("--imax"),
                                         QStringLiteral("--locale")});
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
    return 0;
}

} // namespace dravik::cli
