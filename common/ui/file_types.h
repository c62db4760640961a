// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file types of the open and save dialogs. The programs write a dialog's
// filter either as Qt's "Opis (*.a);;Opis (*.b)" or as the pairs
// "Opis|*.a|Opis|*.b"; a file type is one entry of the first form.
#include <QString>
#include <QStringList>

namespace common::ui {

// The filter's entries, each "Opis (*.a *.b)".
QStringList fileTypes(const QString &filter);

// The extension of a file type's first pattern ("Obraz PNG (*.png)" gives
// "png"); empty for a pattern that names none ("*", "*.*").
QString typeSuffix(const QString &fileType);

// A name typed without an extension takes the one of the type chosen in the
// dialog, so that the file is listed again under that type; a name with an
// extension of its own keeps it.
QString withTypeSuffix(const QString &path, const QString &fileType);

// The open dialog of a file of measured points, the same in both programs.
inline QString measuredPointsTitle() { return QStringLiteral("Dołącz pomiary"); }
inline QString measuredPointsFilter() { return QStringLiteral("Pomiary CSV (*.csv *.txt);;Wszystkie pliki (*)"); }

} // namespace common::ui
