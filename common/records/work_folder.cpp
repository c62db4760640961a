// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/records/work_folder.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace common::records {

StartFolder startFolder()
{
    // Qt's own current path turns a failure into an empty text, which joined
    // with a file name silently means the root folder; the reason is asked
    // of the system here instead.
    char buffer[PATH_MAX + 1];
    if (::getcwd(buffer, sizeof buffer))
        return {QFile::decodeName(buffer), QString()};
    switch (errno) {
    case ENOENT:
        return {QString(), QStringLiteral(" Katalog bieżący już nie istnieje (został usunięty).")};
    case ENAMETOOLONG:
    case ERANGE:
        return {QString(), QStringLiteral(" Ścieżka katalogu bieżącego jest za długa (ponad %1 bajtów).").arg(PATH_MAX)};
    default:
        return {QString(), QStringLiteral(" Katalog bieżący jest niedostępny.")};
    }
}

QString noWorkFolderNotice(const QString &problem)
{
    return problem
        + QStringLiteral("\r Program nie zapisze w nim żadnego pliku. Aby zapisywać wyniki, uruchom go ponownie"
                         " w istniejącym katalogu.");
}

QString noWorkFolderMessage(const QString &fileName)
{
    return QStringLiteral(" Nie zapisano pliku %1: katalog roboczy programu nie istnieje albo ma za długą ścieżkę."
                          "\r Uruchom program ponownie w istniejącym katalogu.")
        .arg(fileName);
}

} // namespace common::records
