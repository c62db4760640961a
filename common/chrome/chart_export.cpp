// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/chart_export.h"

#include "common/ui/save_flow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

namespace common::chrome {

QString chartFileFilter()
{
    // The order here is the order in which the save dialog lists the types.
    return QStringLiteral("Obraz PNG (*.png);;Rysunek wektorowy SVG (*.svg);;Dokument PDF (*.pdf)");
}

// expandedTo takes the larger value of each side on its own: a window of 800 x 1200 pixels gives
// 1024 x 1200.
QSize pictureChartSize(QSize windowPx) { return windowPx.expandedTo(QSize(1024, 768)); }

ChartPicture titledPicture(const ChartPicture &chart)
{
    // A blank or whitespace-only title returns the picture unchanged.
    if (chart.title.trimmed().isEmpty())
        return chart;
    using common::drawing::FontRole;
    const auto measure = common::drawing::fontMeasure(chart.fonts, chart.dpi);
    const double twipsPerPixel = common::drawing::kTwipsPerInch / chart.dpi;
    const QString title = chart.title.trimmed();
    const QSizeF text = measure(title, FontRole::Bold);
    // One line of the bold face with a little air around it, in whole pixels.
    const int bandPx = int(std::ceil(1.6 * text.height() / twipsPerPixel));
    // The band is a whole number of pixels turned back into twips, so everything moves down by
    // whole pixels; a 300-twip line at 15 twips a pixel gives ceil(1.6 × 20) = 32 pixels, or 480
    // twips.
    const double band = bandPx * twipsPerPixel;

    ChartPicture titled = chart;
    // The title is cleared so that titling the result again adds no second band.
    titled.title.clear();
    // Only the height grows; the width and the chart's own layout stay as they were.
    titled.sizePx.rheight() += bandPx;
    common::drawing::Drawing &d = titled.drawing;
    const QPointF down(0, band);
    // Every shape moves down by the band; any shape type that is neither a Line nor rect-based is
    // moved through its centre.
    for (common::drawing::Shape &shape : d.shapes) {
        std::visit(
            [&](auto &s) {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, common::drawing::Line>) {
                    s.from += down;
                    s.to += down;
                } else if constexpr (std::is_same_v<T, common::drawing::FilledRect>
                                     || std::is_same_v<T, common::drawing::Raster>) {
                    // A whole number of pixels down: a raster stays on its pixels.
                    s.rect.translate(down);
                } else {
                    s.centre += down;
                }
            },
            shape);
    }
    for (common::drawing::Label &label : d.labels)
        label.pos += down;

    // The title line is bold, white when the background's grey is below 128 and black otherwise.
    common::drawing::Label line;
    line.id = QStringLiteral("Title");
    line.text = title;
    line.role = FontRole::Bold;
    line.visible = true;
    // Light on a dark chart, dark on a light one.
    line.colour = qGray(d.background) < 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    const double width = chart.sizePx.width() * twipsPerPixel;
    // Centred across the width, but never closer than 0.3 line heights to the left edge; set 0.3
    // line heights down, inside the 1.6-line band.
    line.pos = QPointF(std::max((width - text.width()) / 2, 0.3 * text.height()), 0.3 * text.height());
    d.labels.push_back(line);
    return titled;
}

QImage pictureImage(const ChartPicture &chart)
{
    const ChartPicture titled = titledPicture(chart);
    // Rendered at the titled size, so the image is taller than the chart's sizePx by the band.
    return common::drawing::renderImage(titled.drawing, titled.sizePx, titled.fonts, titled.dpi);
}

QString saveChartAs(common::ui::Prompts &prompts, QWidget *parent, const ChartPicture &chart,
                    const QString &folder, const QString &suggestedName)
{
    common::ui::SaveRequest request;
    request.title = QStringLiteral("Zapisz wykres jako...");
    request.filter = chartFileFilter();
    request.start = QDir(folder).filePath(suggestedName);
    request.formatByExtension = true;
    // The picture is titled inside the write callback, only once a path has been chosen; saveAs
    // returns the path written or an empty string.
    return common::ui::saveAs(prompts, parent, request, [&chart](const QString &path) {
        const ChartPicture titled = titledPicture(chart);
        return common::drawing::saveDrawing(titled.drawing, titled.sizePx, titled.fonts, path, titled.dpi);
    });
}

void copyChartToClipboard(const ChartPicture &chart)
{
    // Without a clipboard nothing is copied.
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setImage(pictureImage(chart));
}

} // namespace common::chrome
