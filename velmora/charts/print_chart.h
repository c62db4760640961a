// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PrintChart: one characteristic of the current family laid out on a printed
// page. Unlike the chart window it writes its scale, title and legend as text
// rows at the printer's print position, so where a text lands depends on the
// row height of the printer's font and on where the last line ended.
#include "common/drawing/drawing.h"
#include "common/drawing/renderer.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/chart_style.h"
#include "velmora/model/velmora_model.h"

#include <QLocale>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <optional>

namespace velmora {

struct PrintPage {
    QSizeF size;              // the printable area in twips
    double rowHeight = 240;   // height of one text row of the printer's font, twips
};

// Every printout starts in black: its scale rows, axes and title are black,
// whatever colour the legend of an earlier printout ended in.
inline constexpr QRgb kPrintForeground = qRgb(0, 0, 0);

struct PrintedChart {
    // White page; every printed row is a visible label "Row(n)" (n from 1, in
    // print order) in the print font, blank rows included. The speed row sets
    // its figures under the grid columns of the quarters of the speed range.
    common::drawing::Drawing drawing;
    // How the curves lie on the page (the curves' own points are not kept):
    // what is laid over the printout goes through it.
    ChartMapping mapping;
};

// Measured points on paper: a darker orange than on the black screen, and
// marked in cells of a screen pixel (15 twips), so that a printer's fine
// dots leave them as large as the window shows them.
inline constexpr QRgb kPrintMeasuredColour = qRgb(215, 95, 0);
inline constexpr double kPrintMarkerCell = 15;

// The page of printed kind `kind` (1..6), reading ChartCaption, the kind's
// table and the print labels from the model. nullopt when the full scale is
// below 0.01: nothing is printed and nothing is said.
std::optional<PrintedChart> printChart(const VelmoraModel &model, int kind, const PrintPage &page,
                                       const QLocale &locale);

// The row height at which the value rows fall on their levels: six rows span
// one sixth of the frame height (0.012 of the page height).
inline double rowHeightMatchingLevels(QSizeF pageSize) { return 0.8 * 0.54 * pageSize.height() / 36.0; }

// Everything a printout needs to know about the page it goes on. The print
// dialog and velmora-cli both lay out their page through printSetup(), so a
// printout and the CLI's picture of it are the same page.
struct PrintSetup {
    PrintPage page;                  // printable area in twips, rows
    common::drawing::FontSet fonts;  // the standard faces, print face fitted to the rows
    QSize areaPx;                    // the printable area in device pixels
    double dpi = 300;                // the device's resolution
};

// The page set-up `layout` on a device of `dpi`: rows of
// rowHeightMatchingLevels() over its printable area, and the print face at the
// largest size whose lines fit those rows, whatever the paper and orientation.
PrintSetup printSetup(const QPageLayout &layout, int dpi);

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
