// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder a program works in is the one current when it starts. That
// folder may have been deleted since the shell entered it, or its path may be
// too long to be named; then there is no work folder, and nothing is written
// into one.
#include <QString>

namespace common::records {

struct StartFolder {
    QString path;     // absolute; empty when the current folder cannot be named
    QString problem;  // why not, in Polish; empty when path is usable
};

// The process's current folder, asked of the system each time.
StartFolder startFolder();

// What a program says at start when there is no work folder: `problem` and
// what follows from it.
QString noWorkFolderNotice(const QString &problem);

// A file that would go into the work folder was not written because there
// is none.
QString noWorkFolderMessage(const QString &fileName);

inline QString workFolderTitle() { return QStringLiteral(" Katalog roboczy."); }

} // namespace common::records
