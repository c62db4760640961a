#pragma once
// PrintChart: one characteristic of the current family laid out on a printed
// page. Unlike the chart window it writes its scale, title and legend as text
// rows at the printer's print position, so where a text lands depends on the
// row height of the printer's font and on where the last line ended.
#include "common/drawing/drawing.h"
#include "velmora/charts/chart_style.h"
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QSizeF>
#include <QString>
#include <optional>

namespace velmora {

struct PrintPage {
    QSizeF size;              // the printable area in twips
    double rowHeight = 240;   // height of one text row of the printer's font, twips
    // The printer's foreground colour when the printout starts; axes and the
    // scale rows are drawn in it.
    QRgb foreground = qRgb(0, 0, 0);
};

struct PrintedChart {
    // White page; every printed row is a visible label "Row(n)" (n from 1, in
    // print order) in the print font, blank rows included.
    common::drawing::Drawing drawing;
    // The foreground colour the printout leaves the printer with (that of the
    // last legend row); the next printout starts from it.
    QRgb foreground = qRgb(0, 0, 0);
};

// The page of printed kind `kind` (1..6), reading ChartCaption, the kind's
// table and the print labels from the model. nullopt when the full scale is
// below 0.01: nothing is printed and nothing is said.
std::optional<PrintedChart> printChart(const VelmoraModel &model, int kind, const PrintPage &page,
                                       const QLocale &locale);

// The row height at which the value rows fall on their levels: six rows span
// one sixth of the frame height (about 0.012 of the page height). A printer
// font of about this height gives a readable page.
inline double rowHeightMatchingLevels(QSizeF pageSize) { return 0.8 * 0.54 * pageSize.height() / 36.0; }

// The message shown after a printout during which the printer failed.
inline QString printerErrorTitle() { return QStringLiteral(" Błąd drukarki."); }
inline QString printerErrorMessage(const QString &lastFailure)
{
    return QStringLiteral(" Wystąpił błąd zwiazany z drukarką.\n Nazwa błędu: ") + lastFailure;
}

// The print dialog's caption and banner text.
inline QString printDialogCaption() { return QStringLiteral("Drukuj - właściwości"); }
inline QString printDialogBanner() { return QStringLiteral("Drukuj - ustawienia"); }
inline QString printerSetupTitle() { return QStringLiteral("Drukowanie - właściwości"); }

} // namespace velmora
