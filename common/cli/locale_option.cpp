// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/cli/locale_option.h"

namespace common::cli {

std::optional<QLocale> localeOption(const std::optional<QString> &name)
{
    if (!name)
        return QLocale::system();
    // C and POSIX are taken first because QLocale reports the C language for them, which the test
    // below would refuse.
    if (name->compare(QLatin1String("C"), Qt::CaseInsensitive) == 0
        || name->compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0)
        return QLocale::c();
    const QLocale locale(*name);
    // Qt falls back to the C language for a name it does not know, and that is refused here.
    if (name->isEmpty() || locale.language() == QLocale::C)
        return std::nullopt;
    return locale;
}

} // namespace common::cli
