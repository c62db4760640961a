#pragma once
// Options shared by the dravik-cli commands: the drive data of
// `--example | --data FILE.ch2` and the locale of `--locale NAME`.
#include "dravik/data/drive_data.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

namespace dravik::cli {

// One line of UTF-8 text on the stream.
void printLine(FILE *stream, const QString &text);

// True when every argument is one of `flags` or one of `valued` followed by
// its value; otherwise prints " Nieznany argument: X" on stderr.
bool knownArguments(const QStringList &args, const QStringList &flags, const QStringList &valued);

// The argument after `name` ("--data" "drive.ch2" gives "drive.ch2"); nullopt
// when the option is absent. An option given last without its value yields
// an empty string.
std::optional<QString> optionValue(const QStringList &args, const QString &name);

// `--locale NAME` (e.g. pl_PL), the system locale without it. An unknown
// name prints a message on stderr, sets *exitStatus to 1 and gives nullopt.
std::optional<QLocale> localeOption(const QStringList &args, int *exitStatus);

// The drive data a command works on, as the data dialog's "OK" commits it:
// `--example` is the set of "Dane przykładowe"; `--data FILE.ch2` is the file
// shown in the dialog and accepted by its checks. A missing option prints a
// message and sets *exitStatus to 1; an unreadable or foreign file, or data
// refused by a check, prints the Polish message on stderr and sets
// *exitStatus to 2. WorkFolder is the current folder.
std::optional<DriveData> loadDriveData(const QStringList &args, const QLocale &locale, int *exitStatus);

} // namespace dravik::cli
