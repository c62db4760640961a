// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `--locale NAME`, the one option both tools read the same way: the numbers
// a command reads and writes follow it, or the system's locale without it.
#include <QLocale>
#include <QString>
#include <optional>

namespace common::cli {

// The locale of `name` (pl_PL, en_US, and C or POSIX in either case); the
// system's locale when no name is given. nullopt for an empty name or one
// Qt does not know (Qt would fall back to C for it): the caller says so in
// its own words.
std::optional<QLocale> localeOption(const std::optional<QString> &name);

} // namespace common::cli
