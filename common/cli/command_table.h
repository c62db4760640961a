// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command-line tool as a table of its commands: each with its name, its
// lines of the help's "Użycie:" list and the function that runs it. One
// runner reads the command line the same way for both tools: no arguments
// print the help on stderr (status 1), --version the tool's release, --help
// (-h, help, or a help flag among a command's options) the help; a name in the
// table runs its command with the arguments after the name; any other name is
// the tool's unknown-command message (status 1).
#include "common/cli/result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace common::cli {

struct Command {
    QString name;
    QString usage;  // its lines under "Użycie:", each ending in a newline
    std::function<Result(const QStringList &args)> run;
};

struct CommandTable {
    QString program;                  // "velmora-cli"
    QString intro;                    // what the help says before "Użycie:"
    std::vector<Command> commands;    // in the order the help lists them
    QString usageTail;                // the usage lines after the commands'
    QString details;                  // the rest of the help
    // Whether the arguments after a command's name ask for the help.
    std::function<bool(const QStringList &args)> asksForHelp;
    // What is printed on stderr for a name no command has.
    std::function<QString(const QString &name)> unknownCommand;

    QString help() const;
};

// Runs the command line `args` (without the program's name) by `table`.
// A non-empty `refusal` (arguments that cannot be used as given) is printed
// instead of running any command; the help and the version are still given.
// Memory running out is a failure with a message, not an abort, and the run
// fails when what it printed on the standard output was lost.
Result runCommandLine(const CommandTable &table, const QStringList &args, const QString &refusal = {});

} // namespace common::cli
