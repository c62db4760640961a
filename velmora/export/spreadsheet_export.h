// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spreadsheet export of the current family: a tab-separated Windows-1250
// text with CRLF lines, one head line and, per curve, 200 data lines and an
// empty one; curve 1 carries the motor data (U, f and R2 of the nominal
// supply, not the last curve's) in columns 9 to 11 of its lines 1..12.
// Nothing reads it back.
#include "velmora/model/velmora_model.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace velmora {

// WorkFolder + "Velmora_" + ScenarioLabel without surrounding blanks + ".xls".
QString exportFilePath(const VelmoraModel &model);

// The file's text for curves 1..CurveCount; numbers in `locale`.
QString exportText(const VelmoraModel &model, const QLocale &locale);
QByteArray exportBytes(const VelmoraModel &model, const QLocale &locale);

struct ExportResult {
    bool ok = false;
    QString path;
    QString errorMessage;  // Polish, for the user, when !ok
};

// Writes the export atomically to `path` (an existing file is replaced).
ExportResult writeExport(const VelmoraModel &model, const QLocale &locale, const QString &path);

} // namespace velmora
