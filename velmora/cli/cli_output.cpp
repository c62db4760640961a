/*
 * Writes CLI text to stdout or stderr as UTF-8, flushing after each write. It also turns the
 * programs' carriage-return line breaks into newlines and drops one leading blank from each line.
 */
#include "velmora/cli/cli_output.h"

#include <QStringList>
#include <cstdio>

namespace velmora::cli {

namespace {

void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void printOut(const QString &text) { write(stdout, text); }
void printError(const QString &text) { write(stderr, text); }

QString messageForTerminal(const QString &text)
{
    // CRLF first becomes a lone CR so that each break splits only once; for example " A\r\n B"
    // gives "A\nB".
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")).split(QLatin1Char('\r'));
    for (QString &line : lines)
        if (line.startsWith(QLatin1Char(' ')))
            line.remove(0, 1);
    return lines.join(QLatin1Char('\n'));
}

} // namespace velmora::cli
