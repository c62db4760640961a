// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "--set NAME=VALUE", which may be given any number of times: one field of
// the data a command works on, changed after the data are loaded and before
// they are checked as the data dialog checks them. The value is read later,
// in the locale of the command's other numbers.
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace common::cli {

inline const QString kSetOption = QStringLiteral("--set");

struct FieldSetting {
    QString name;
    QString value;
};

// The items of --set in their order, each split at its first '=', blanks
// around the name and the value dropped. The first item without '=' or
// without a name, or whose name is not one of `names`, gives the Polish
// refusal naming it (and, for an unknown name, listing `names`) instead.
std::variant<QList<FieldSetting>, QString> readFieldSettings(const QStringList &items, const QStringList &names);

} // namespace common::cli
