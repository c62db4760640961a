// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cli/output.h"

#include <QStringList>

namespace common::cli {

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void printLine(std::FILE *stream, const QString &text) { print(stream, text + QLatin1Char('\n')); }

QString withNewlines(const QString &text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

QString messageForTerminal(const QString &text)
{
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).split(QLatin1Char('\r'));
    for (QString &line : lines)
        if (line.startsWith(QLatin1Char(' ')))
            line.remove(0, 1);
    return lines.join(QLatin1Char('\n'));
}

} // namespace common::cli
