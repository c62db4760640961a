#include "common/chrome/chart_export.h"

#include "common/records/files.h"
#include "common/ui/file_types.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>

namespace common::chrome {

using common::ui::Answer;
using common::ui::Buttons;
using common::ui::Icon;

QString chartFileFilter()
{
    return QStringLiteral("Obraz PNG (*.png);;Rysunek wektorowy SVG (*.svg);;Dokument PDF (*.pdf)");
}

QString saveChartAs(common::ui::Prompts &prompts, QWidget *parent, const ChartPicture &chart,
                    const QString &folder, const QString &suggestedName)
{
    const common::ui::SaveChoice choice = prompts.saveFileName(
        parent, QStringLiteral("Zapisz wykres jako..."), chartFileFilter(), QDir(folder).filePath(suggestedName));
    QString path = choice.path;
    if (path.isEmpty())
        return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
        const QString chosen = common::ui::typeSuffix(choice.fileType);
        path += u'.' + (chosen.isEmpty() ? QStringLiteral("png") : chosen);
    }
    if (QFileInfo::exists(path)
        && prompts.message(parent, Icon::Question, QStringLiteral(" Pytanie."),
                           QStringLiteral(" Plik ") + QDir::toNativeSeparators(path)
                               + QStringLiteral(" już istnieje.\n Czy zamienić istniejący plik?"),
                           Buttons::YesNo)
               != Answer::Yes)
        return {};
    const QString failure = common::drawing::saveDrawing(chart.drawing, chart.sizePx, chart.fonts, path, chart.dpi);
    if (!failure.isEmpty()) {
        prompts.message(parent, Icon::Error, common::records::writeFailureTitle(), failure);
        return {};
    }
    return path;
}

void copyChartToClipboard(const QImage &picture)
{
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setImage(picture);
}

} // namespace common::chrome
