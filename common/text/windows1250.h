// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Central European single-byte code page of the programs' files.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace common::text {

// Characters without a Windows-1250 byte become '?'.
QByteArray toWindows1250(const QString &text);
QString fromWindows1250(const QByteArray &bytes);
// The characters of `text` that have no Windows-1250 byte, each once, in the
// order they first appear (a character beyond the basic plane whole).
QStringList outsideWindows1250(const QString &text);

} // namespace common::text
