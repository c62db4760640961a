// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Charts that leave the program: "Zapisz wykres jako..." writes what a chart
// window shows as PNG (its pixels), SVG or PDF (vectors with real text),
// through the renderer that paints the Drawing on the screen; the clipboard
// takes the window's picture, ready to paste into a document.
#include "common/drawing/renderer.h"
#include "common/ui/prompts.h"

#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

namespace common::chrome {

// A chart as it leaves its window: the Drawing laid out for sizePx at the
// window's DPI, and the window's caption. A picture with a title carries it
// as a line of text above the chart.
struct ChartPicture {
    common::drawing::Drawing drawing;
    QSize sizePx;
    common::drawing::FontSet fonts;
    double dpi = 96.0;
    QString title;
};

// The size a chart is drawn at for a picture of a window of `windowPx`: the
// window's, but never smaller than 1024 × 768, so that a narrow tiled window
// still leaves a readable picture.
QSize pictureChartSize(QSize windowPx);

// The picture as it is written and copied: the title line (when there is a
// title) above the chart, in one Drawing.
ChartPicture titledPicture(const ChartPicture &chart);
QImage pictureImage(const ChartPicture &chart);

// The save dialog's file types: PNG, SVG and PDF.
QString chartFileFilter();

// "Zapisz jako..." of a chart (common::ui::saveAs): offers `suggestedName`
// in `folder`; a name without one of the three extensions takes that of the
// type chosen in the dialog. Returns the path written, or an empty string.
QString saveChartAs(common::ui::Prompts &prompts, QWidget *parent, const ChartPicture &chart,
                    const QString &folder, const QString &suggestedName);

// Puts the picture, title line included, on the clipboard.
void copyChartToClipboard(const ChartPicture &chart);

} // namespace common::chrome
