// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cli/command_table.h"

#include "common/cli/output.h"
#include "common/cli/version_text.h"

#include <cstdio>

namespace common::cli {

QString CommandTable::help() const
{
    // The help is the intro, "Użycie:", each command's usage in table order, then usageTail and
    // details.
    QString text = intro + QStringLiteral("Użycie:\n");
    for (const Command &command : commands)
        text += command.usage;
    return text + usageTail + details;
}

namespace {

Result dispatch(const CommandTable &table, QStringList args, const QString &refusal)
{
    // No arguments at all prints the help on stderr and fails.
    if (args.isEmpty()) {
        print(stderr, table.help());
        return Result::kFailed;
    }
    const QString name = args.takeFirst();
    // The order of tests is version, then help, then refusal. This is why --version and --help
    // still answer when the arguments carry a refusal.
    if (name == QLatin1String("--version")) {
        print(stdout, versionText(table.program));
        return Result::kDone;
    }
    // asksForHelp sees the words after the first one and may be unset, so it is tested before it
    // is called.
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")
        || (table.asksForHelp && table.asksForHelp(args))) {
        print(stdout, table.help());
        return Result::kDone;
    }
    if (!refusal.isEmpty()) {
        printLine(stderr, refusal);
        return Result::kFailed;
    }
    // The first command with exactly this name runs, given the arguments after the name.
    for (const Command &command : table.commands) {
        if (command.name == name)
            return command.run(args);
    }
    print(stderr, table.unknownCommand(name));
    return Result::kFailed;
}

} // namespace

Result runCommandLine(const CommandTable &table, const QStringList &args, const QString &refusal)
{
    // Running out of memory inside dispatch is turned into a failing status, and that status then
    // passes through finishStandardOutput.
    return finishStandardOutput(runWithinMemory([&] { return dispatch(table, args, refusal).exitStatus(); }));
}

} // namespace common::cli
