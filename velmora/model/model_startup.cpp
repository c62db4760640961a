// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/model/model_startup.h"

#include <QRgb>

namespace velmora {

void initialiseCurveColours(VelmoraModel &model)
{
    // Entries 10, 11, 12, 15, 14, 13 of the classic 16-colour palette, then again.
    static constexpr QRgb colours[kMaxCurves] = {
        qRgb(0, 255, 0),   qRgb(0, 255, 255), qRgb(255, 0, 0),   qRgb(255, 255, 255),
        qRgb(255, 255, 0), qRgb(255, 0, 255), qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),   qRgb(255, 255, 255),
    };
    for (int c = 1; c <= kMaxCurves; ++c)
        model.CurveColours[c] = colours[c - 1];
}

QString workFolderFrom(const QString &folder)
{
    // No folder stays none: a separator alone would name the root folder.
    if (folder.isEmpty())
        return QString();
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

VelmoraModel startupModel(const QString &currentFolder)
{
    VelmoraModel model;
    initialiseCurveColours(model);
    model.WorkFolder = workFolderFrom(currentFolder);
    return model;
}

} // namespace velmora
