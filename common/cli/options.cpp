// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cli/options.h"

#include <algorithm>

namespace common::cli {

std::optional<QString> Options::value(const QString &name) const
{
    const auto found = values.constFind(name);
    if (found == values.cend())
        return std::nullopt;
    return *found;
}

QString unknownOptionMessage(const QString &name) { return QStringLiteral("Nieznana opcja: %1").arg(name); }

Options readOptions(const QStringList &args, const QStringList &flags, const std::optional<QStringList> &valued,
                    const QStringList &repeatable)
{
    Options options;
    // Only the first fault's message is kept; later faults are still passed through here but
    // change nothing.
    const auto fault = [&options](const QString &message) {
        if (options.error.isEmpty())
            options.error = message;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Flags are matched first, so a flag name never takes a value.
        if (flags.contains(arg)) {
            if (options.flags.contains(arg))
                fault(QStringLiteral("Opcja %1 podana więcej niż raz.").arg(arg));
            options.flags.insert(arg);
        } else if (!arg.startsWith(QLatin1String("--"))) {
            fault(QStringLiteral("Nieoczekiwany argument: %1").arg(arg));
        } else if (repeatable.contains(arg)) {
            // A repeatable option takes the next argument whatever it looks like.
            if (i + 1 >= args.size())
                fault(QStringLiteral("Opcja %1 wymaga wartości.").arg(arg));
            else
                options.repeated[arg].append(args.at(++i));
        } else if (valued && !valued->contains(arg)) {
            // What follows may be its value or not: it is read on its own.
            fault(unknownOptionMessage(arg));
        } else if (i + 1 >= args.size()) {
            // An option given last, with nothing after it, has no value.
            fault(QStringLiteral("Opcja %1 wymaga wartości.").arg(arg));
        } else if (options.values.contains(arg)) {
            fault(QStringLiteral("Opcja %1 podana więcej niż raz.").arg(arg));
            // The repeated value is skipped so it is not read as a bare argument: "--od 1 --od 2"
            // keeps 1, reports the repeat and passes over 2.
            ++i;
        } else {
            // The next argument is the value whatever it looks like, so "--from -100" stores -100.
            options.values.insert(arg, args.at(++i));
        }
    }
    return options;
}

std::optional<QString> unknownOption(const Options &options, const QStringList &known)
{
    QStringList given = options.values.keys();
    given += QStringList(options.flags.cbegin(), options.flags.cend());
    given += options.repeated.keys();
    // Sorting makes the report independent of hash order: with both --b and --a unknown, --a is
    // named.
    std::sort(given.begin(), given.end());
    for (const QString &name : std::as_const(given))
        if (!known.contains(name))
            return name;
    return std::nullopt;
}

} // namespace common::cli
