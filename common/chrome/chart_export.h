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

// A chart as its window shows it: the Drawing at the window's size and DPI.
struct ChartPicture {
    const common::drawing::Drawing &drawing;
    QSize sizePx;
    const common::drawing::FontSet &fonts;
    double dpi = 96.0;
};

// The save dialog's file types: PNG, SVG and PDF.
QString chartFileFilter();

// Asks for a file in `folder` (offering `suggestedName`), asks before
// replacing an existing one, and writes the chart atomically; a name without
// one of the three suffixes takes that of the type chosen in the dialog. A failure is reported through the
// prompts in Polish. Returns the path written, or an empty string.
QString saveChartAs(common::ui::Prompts &prompts, QWidget *parent, const ChartPicture &chart,
                    const QString &folder, const QString &suggestedName);

// Puts the picture on the clipboard.
void copyChartToClipboard(const QImage &picture);

} // namespace common::chrome
