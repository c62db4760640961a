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
    QString error;  // Polish usage message for the first fault; empty when there is none

    std::optional<QString> value(const QString &name) const;
};

// Each of `flags` stands alone; every other argument beginning with "--"
// takes the next argument as its value, whatever that looks like ("--from
// -100", "--name -h"). A bare argument, an option without its value and an
// option given twice are faults. Reading goes on past a fault, so a flag
// given later (--help) is still seen.
Options readOptions(const QStringList &args, const QStringList &flags);

// The first option given (in name order) that is not one of `known`;
// nullopt when every one is known.
std::optional<QString> unknownOption(const Options &options, const QStringList &known);

} // namespace common::cli
