// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving a file the user names, the same in every window of both programs:
// the save dialog, the extension of the chosen type for a name typed without
// one, the refusal of a name nothing may replace, the question before an
// existing file is replaced, the write, and the one box that reports a
// failed write.
#include "common/records/files.h"
#include "common/ui/prompts.h"

#include <QString>
#include <functional>

class QWidget;

namespace common::ui {

struct SaveRequest {
    QString title;   // of the dialog
    QString filter;  // "Opis (*.a);;Opis (*.b)" or "Opis|*.a|Opis|*.b"
    QString start;   // the folder the dialog opens in, or a name offered in it
    // The writer tells its formats apart by the extension: a name whose
    // extension is none of the filter's takes the chosen type's
    // ("wykres.v2" saved as PDF is "wykres.v2.pdf"). Otherwise a name keeps
    // an extension of its own and only a name without one takes the type's.
    bool formatByExtension = false;
};

// Writes the whole file at `path` (atomically, through common::records):
// an empty text once it is written, else the Polish message of the failure,
// as writeFailure() words it.
using FileWriter = std::function<QString(const QString &path)>;

// Asks for the name, refuses (with the write-failure box) a name that
// nothing may replace, asks before replacing an existing file and writes.
// Returns the path written; empty when the dialog was cancelled, the name
// refused, the question answered "Nie" or the write failed (reported).
QString saveAs(Prompts &prompts, QWidget *parent, const SaveRequest &request, const FileWriter &write);

// " Plik <full path> już istnieje." CR " Czy zamienić istniejący plik?"
QString replaceQuestion(const QString &path);

// The message of a failed write of `path`; empty when `result` is ok.
QString writeFailure(const QString &path, const common::records::WriteResult &result);

// The box that reports a failed write: `message` under " Błąd zapisu pliku.".
void showWriteFailure(Prompts &prompts, QWidget *parent, const QString &message);

} // namespace common::ui
