// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cli/output.h"

#include "common/records/files.h"

#include <QStringList>

#include <atomic>
#include <cerrno>

namespace common::cli {

namespace {

// The errno of the first write to the standard output that failed, 0 while
// every one has reached it.
std::atomic<int> g_outputError{0};

// Only failures on the standard output are kept. The exchange from 0 stores a code only while none
// is stored, so the first failure's errno stays and later ones are ignored. A failure that left
// errno at 0 is stored as EIO, so the stored value never reads as success after a failure.
void noteFailure(std::FILE *stream, int code)
{
    int none = 0;
    if (stream == stdout)
        g_outputError.compare_exchange_strong(none, code != 0 ? code : EIO);
}

} // namespace

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Cleared so a short write or failed flush that sets no errno reaches noteFailure as 0, and so
    // is recorded as EIO.
    errno = 0;
    // A short write returns here without a flush.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size())) {
        noteFailure(stream, errno);
        return;
    }
    // Flushing after every text keeps output on stdout and messages on stderr in the order they
    // were written.
    if (std::fflush(stream) != 0)
        noteFailure(stream, errno);
}

void printLine(std::FILE *stream, const QString &text) { print(stream, text + QLatin1Char('\n')); }

int finishStandardOutput(int status)
{
    errno = 0;
    // ferror also catches an error left on stdout by a write made outside print, even when this
    // last flush succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        noteFailure(stdout, errno);
    const int code = g_outputError.load();
    // With nothing lost, the tool's own status passes through, e.g. 2 stays 2; any recorded
    // failure makes it 1.
    if (code == 0)
        return status;
    printLine(stderr, QStringLiteral("Błąd zapisu na standardowe wyjście: %1; wynik polecenia nie został wypisany w całości.")
                          .arg(records::systemReason(code)));
    return 1;
}

void printOutOfMemory()
{
    // Written without the heap's help where it can be: the text is short.
    static const char text[] = "Polecenie przerwane: za mało pamięci.\n";
    // The text is a fixed array, so nothing is allocated; the size without 1 leaves out the
    // terminating null.
    std::fwrite(text, 1, sizeof text - 1, stderr);
    std::fflush(stderr);
}

QString messageForTerminal(const QString &text)
{
    // "\r\n" is replaced before a lone '\r', so "a\r\nb" gives two lines, not three.
    QStringList lines = QString(text)
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                            .split(QLatin1Char('\n'));
    // Only one leading blank is removed: "  x" becomes " x".
    for (QString &line : lines)
        if (line.startsWith(QLatin1Char(' ')))
            line.remove(0, 1);
    return lines.join(QLatin1Char('\n'));
}

void printMessage(const QString &text) { printLine(stderr, messageForTerminal(text)); }

} // namespace common::cli
