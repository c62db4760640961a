// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/export/spreadsheet_export.h"

#include "common/text/blanks.h"
#include "common/records/files.h"
#include "common/text/patterns.h"
#include "common/text/windows1250.h"

#include <algorithm>
#include <cmath>

namespace velmora {

using common::text::trimBlanks;

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

// The notes as one cell that may run over several rows. The notes box breaks
// its lines with a bare line feed, a .ch1 with CR LF; in the file every line,
// the notes' own included, ends in CR LF. Notes written by another editor may
// hold tabs, which would open further columns, and other control characters
// (NUL among them), which no spreadsheet shows: a tab becomes a blank, the
// others are dropped. Only the file changes; the notes stay as they are.
QString notesCell(const QString &notes)
{
    QString cell;
    cell.reserve(notes.size());
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const QChar c = notes.at(i);
        if (c == u'\r' || c == u'\n') {
            cell += kLineEnd;
            if (c == u'\r' && i + 1 < notes.size() && notes.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\t') {
            cell += QLatin1Char(' ');
        } else if (c.category() != QChar::Other_Control) {
            cell += c;
        }
    }
    return trimBlanks(cell);
}

// Negative values and NaN are written as 0.
float nonNegative(float x) { return x >= 0 ? x : 0.0f; }

} // namespace

QString exportFilePath(const VelmoraModel &model)
{
    return model.WorkFolder + QStringLiteral("Velmora_") + trimBlanks(model.ScenarioLabel)
           + QStringLiteral(".xls");
}

QString exportText(const VelmoraModel &model, const QLocale &locale)
{
    using common::text::general;
    // The motor as entered: after a run U, f and R2 of MotorData hold the
    // last curve's values, the nominal supply the motor's own.
    const MotorData &m = model.motor;
    const NominalSupply &supply = model.nominal;
    auto G = [&](float x) { return general(x, locale); };
    auto value = [&](const char *name, const QString &number, const char *unit) {
        return kTab + kTab + QLatin1String(name) + kTab + number + (unit ? kTab + QLatin1String(unit) : QString());
    };
    const QString motorText[13] = {
        QString(),
        value("U = ", G(supply.U), "V"),
        value("f = ", G(supply.f), "Hz"),
        value("p = ", QString::number(m.p), nullptr),
        value("R1 = ", G(m.R1), "Ohm"),
        value("L1 = ", G(m.L1 * 1000.0f), "mH"),
        value("R2p = ", G(supply.R2), "Ohm"),
        value("L2p = ", G(m.L2 * 1000.0f), "mH"),
        value("Rfe = ", G(m.Rfe), "Ohm"),
        value("Lmi = ", G(m.Lmi * 1000.0f), "mH"),
        value("dPmo = ", G(m.dPmo), "W"),
        kTab + kTab + notesCell(m.Uwagi),
        kTab + kTab + trimBlanks(model.ScenarioLabel),
    };

    const CharacteristicFamily &t = model.family;
    const int curves = std::clamp<int>(model.CurveCount, 0, kMaxCurves);
    QString text;
    text.reserve(64 * (1 + curves * 201));
    text += QStringLiteral("n\tI1\tP1\tCosFi\tM\tP2\tEta") + kLineEnd;
    for (int c = 1; c <= curves; ++c) {
        for (int k = 0; k < kPoints; ++k) {
            text += common::text::format(nonNegative(t.n[c][k]), common::text::Pattern::Grouped, locale);
            for (const Table *table : {&t.I1, &t.P1, &t.CosFi, &t.M, &t.P2, &t.Eta})
                text += kTab + G(nonNegative((*table)[c][k]));
            if (c == 1 && k >= 1 && k <= 12)
                text += motorText[k];
            text += kLineEnd;
        }
        text += kLineEnd;
    }
    return text;
}

QByteArray exportBytes(const VelmoraModel &model, const QLocale &locale)
{
    return common::text::toWindows1250(exportText(model, locale));
}

ExportResult writeExport(const VelmoraModel &model, const QLocale &locale, const QString &path)
{
    ExportResult result;
    result.path = path;
    const common::records::WriteResult written =
        common::records::writeFileAtomically(path, exportBytes(model, locale));
    result.ok = written.ok;
    if (!written.ok)
        result.errorMessage = common::records::writeFailureMessage(path, written);
    return result;
}

} // namespace velmora
