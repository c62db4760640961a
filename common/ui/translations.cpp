// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace common::ui {

bool installPolishTranslations(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    // Installed last, so it is asked first: it fills what Qt's leaves in English.
    auto *own = new QTranslator(&app);
    if (own->load(QStringLiteral(":/translations/vd_pl.qm")))
        QCoreApplication::installTranslator(own);
    else
        delete own;
    return true;
}

} // namespace common::ui
