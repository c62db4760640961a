// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options shared by the dravik-cli commands: the drive data of
// `--example | --data FILE.ch2` and the locale of `--locale NAME`.
#include "dravik/data/drive_data.h"

#include "common/cli/options.h"
#include "common/cli/output.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace dravik::cli {

using common::cli::printLine;
using common::cli::printMessage;

// The options of a command: each of `flags` alone, each of `valued` with the
// argument after it as its value, whatever that looks like. An unknown option
// (named as such whatever follows it), a repeated option or flag, a bare
// argument, or an option without its value, prints a message on stderr and
// gives nullopt. Each of `repeatable` takes a value and may come again.
std::optional<common::cli::Options> commandOptions(const QStringList &args, const QStringList &flags,
                                                   const QStringList &valued, const QStringList &repeatable = {});

// `--locale NAME` (e.g. pl_PL), the system locale without it. An unknown
// name prints a message on stderr, sets *exitStatus to 1 and gives nullopt.
std::optional<QLocale> localeOption(const common::cli::Options &options, int *exitStatus);

// The drive data a command works on, as the data dialog's "OK" commits it:
// `--example` is the set of "Dane przykładowe"; `--data FILE.ch2` is the file
// shown in the dialog and accepted by its checks. Each `--set NAME=VALUE`
// then changes one field of the .ch2 record by its name, in the file's
// units, before those checks. A missing option prints a message and sets
// *exitStatus to 1; an unreadable or foreign file, a --set of an unknown name
// or a bad value, or data refused by a check, prints the Polish message on
// stderr and sets *exitStatus to 2. WorkFolder is the current folder.
std::optional<DriveData> loadDriveData(const common::cli::Options &options, const QLocale &locale, int *exitStatus);

} // namespace dravik::cli
