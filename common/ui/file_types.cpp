// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/file_types.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace common::ui {

// Brings both filter notations to Qt's entry list, takes an entry's first extension, and adds it
// to a saved name that has none.
QStringList fileTypes(const QString &filter)
{
    if (!filter.contains(u'|'))
        return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const QStringList parts = filter.split(u'|');
    QStringList types;
    // Parts pair up as description and patterns, and an odd last part is dropped:
    // "Dane|*.ch1;*.ch2" gives "Dane (*.ch1 *.ch2)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ').simplified();
        // The description usually names its patterns already: "Plik danych (*.ch2)".
        types << (description.contains(u'(') ? description : description + QStringLiteral(" (") + patterns + u')');
    }
    return types;
}

QString typeSuffix(const QString &fileType)
{
    // Takes what follows the first "*." up to a blank, wildcard, parenthesis or bracket, so "*"
    // and "*.*" give nothing.
    static const QRegularExpression firstPattern(QStringLiteral(R"(\*\.([^\s*?()\[\]]+))"));
    const QRegularExpressionMatch match = firstPattern.match(fileType);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString withTypeSuffix(const QString &path, const QString &fileType)
{
    const QString suffix = typeSuffix(fileType);
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    QString named = path;
    // "silnik1." means no extension either; it does not become "silnik1..ch1".
    while (named.endsWith(u'.'))
        named.chop(1);
    return named + u'.' + suffix;
}

} // namespace common::ui
