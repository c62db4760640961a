// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cli/field_settings.h"

namespace common::cli {

std::variant<QList<FieldSetting>, QString> readFieldSettings(const QStringList &items, const QStringList &names)
{
    QList<FieldSetting> settings;
    for (const QString &item : items) {
        // The split is at the first '=', so "a=b=c" gives name "a" and value "b=c".
        const qsizetype equals = item.indexOf(u'=');
        const QString name = item.left(equals).trimmed();
        // With no '=', left(-1) returns the whole item, so equals is tested as well. "=5" has an
        // empty name and is refused.
        if (equals < 0 || name.isEmpty())
            return QStringLiteral("Opcja %1 wymaga postaci NAZWA=WARTOŚĆ: \"%2\".").arg(kSetOption, item);
        // Names must match exactly, case included.
        if (!names.contains(name))
            return QStringLiteral("Nieznane pole w opcji %1: \"%2\" (dozwolone: %3).")
                .arg(kSetOption, name, names.join(QStringLiteral(", ")));
        settings.append({name, item.mid(equals + 1).trimmed()});
    }
    return settings;
}

} // namespace common::cli
