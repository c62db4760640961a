// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A command-line tool's arguments taken from argv as bytes. Qt names files
// by text and turns that text back into bytes in the system's encoding, so a
// file-name argument is only usable when its bytes survive that round trip.
// An ISO-8859-2 name from an old archive does not under a UTF-8 locale: read
// as text it would become another name (its odd bytes replaced by U+FFFD),
// two such names would be one file and an existing file would not be found.
// Such an argument is refused instead.
#include <QString>
#include <QStringList>

namespace common::cli {

struct Arguments {
    QStringList words;  // argv[1..] as text
    QString error;      // Polish message for the first argument that is refused; empty when none is
};

// Reads argv[1] to argv[argc - 1] (after QGuiApplication has taken its own
// options out).
Arguments decodeArguments(int argc, const char *const *argv);

// `bytes` for a message: valid UTF-8 stays as it is, every other byte is
// written as \xHH.
QString visibleBytes(const QByteArray &bytes);

} // namespace common::cli
