// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cli/arguments.h"

#include <QFile>
#include <QStringDecoder>

#include <langinfo.h>

namespace common::cli {

namespace {

// The length of the valid UTF-8 sequence starting at `at`, 0 when there is none.
qsizetype utf8SequenceAt(const QByteArray &bytes, qsizetype at)
{
    // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four. A continuation byte such as 0xB1 (10110001) on its own, or a byte from 0xF8 up, gives
    // 0.
    const auto lead = static_cast<unsigned char>(bytes.at(at));
    const qsizetype length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                             : (lead & 0xF8) == 0xF0                   ? 4
                                                                                       : 0;
    // A sequence cut off by the end of the bytes is not valid.
    if (length == 0 || at + length > bytes.size())
        return 0;
    if (length == 1)
        return 1;
    // A stateless decoder judges these bytes alone. The sequence is refused on a decode error or
    // on a U+FFFD in the result.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(bytes.mid(at, length));
    return decoder.hasError() || decoded.contains(QChar::ReplacementCharacter) ? 0 : length;
}

} // namespace

QString visibleBytes(const QByteArray &bytes)
{
    QString text;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = utf8SequenceAt(bytes, at);
        if (length > 0) {
            text += QString::fromUtf8(bytes.mid(at, length));
            at += length;
        } else {
            const auto byte = static_cast<unsigned char>(bytes.at(at));
            // Each refused byte becomes upper-case hex padded to two digits: 0xB1 gives \xB1 and
            // 0x05 gives \x05.
            text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++at;
        }
    }
    return text;
}

Arguments decodeArguments(int argc, const char *const *argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        // The argument is usable only if encoding the decoded text in the system's encoding gives
        // back exactly the same bytes.
        const QString word = QFile::decodeName(bytes);
        arguments.words += word;
        // Every argument goes into words, but only the first one that fails the round trip gets a
        // message.
        if (!arguments.error.isEmpty() || QFile::encodeName(word) == bytes)
            continue;
        const QString encoding = QString::fromLatin1(nl_langinfo(CODESET));
        // When the word before starts with "--", the message names it as the option the value
        // belongs to, e.g. " (opcja --plik)".
        const QString option = i > 1 && QByteArray(argv[i - 1]).startsWith("--")
                                   ? QStringLiteral(" (opcja %1)").arg(QString::fromUtf8(argv[i - 1]))
                                   : QString();
        arguments.error = QStringLiteral("Nazwa „%1”%2 zawiera bajty, które nie są znakami w kodowaniu systemu (%3) "
                                         "- np. nazwa pliku zapisana w ISO-8859-2. Program nie użyje jej, bo "
                                         "odczytałby albo zapisał inny plik; zmień nazwę pliku na zapisaną w %3.")
                              .arg(visibleBytes(bytes), option, encoding);
    }
    return arguments;
}

} // namespace common::cli
