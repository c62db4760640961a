// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of a command-line tool's command: "--name value" pairs and
// valueless flags, read the same way by both tools.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace common::cli {

struct Options {
    QHash<QString, QString> values;
    QSet<QString> flags;
    // The values of each option that may be given more than once, in order.
    QHash<QString, QStringList> repeated;
    QString error;  // Polish usage message for the first fault; empty when there is none

    std::optional<QString> value(const QString &name) const;
};

// Each of `flags` stands alone; each of `valued` takes the next argument as
// its value, whatever that looks like ("--from -100", "--name -h"). Any other
// argument beginning with "--" is an unknown option, refused by its name
// whatever follows it; without a `valued` list every such argument takes a
// value. A bare argument, an option without its value and an option or flag
// given twice are faults too. Reading goes on past a fault, so a flag given
// later (--help) is still seen; `error` tells the first fault. Each of
// `repeatable` takes a value too and may be given any number of times.
Options readOptions(const QStringList &args, const QStringList &flags,
                    const std::optional<QStringList> &valued = std::nullopt, const QStringList &repeatable = {});

// The message for an option no command of the tool knows.
QString unknownOptionMessage(const QString &name);

// The first option given (in name order) that is not one of `known`;
// nullopt when every one is known.
std::optional<QString> unknownOption(const Options &options, const QStringList &known);

} // namespace common::cli
