// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/cli/data_options.h"

#include "dravik/data/drive_checks.h"
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_form.h"
#include "dravik/data/drive_presets.h"

#include "common/cli/field_settings.h"
#include "common/cli/locale_option.h"
#include "common/records/files.h"
#include "common/records/work_folder.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace dravik::cli {

// Any parse error text is printed here. Callers turn the resulting nullopt into exit 1.
std::optional<common::cli::Options> commandOptions(const QStringList &args, const QStringList &flags,
                                                   const QStringList &valued, const QStringList &repeatable)
{
    const common::cli::Options options = common::cli::readOptions(args, flags, valued, repeatable);
    if (!options.error.isEmpty()) {
        printMessage(options.error);
        return std::nullopt;
    }
    return options;
}

// *exitStatus is written only on failure; otherwise the caller's value is kept.
std::optional<QLocale> localeOption(const common::cli::Options &options, int *exitStatus)
{
    const auto name = options.value(QStringLiteral("--locale"));
    const auto locale = common::cli::localeOption(name);
    if (!locale) {
        printMessage(QStringLiteral(" Nieznane ustawienia regionalne: \"%1\" (np. pl_PL, en_US, C).").arg(*name));
        *exitStatus = 1;
    }
    return locale;
}

std::optional<DriveData> loadDriveData(const common::cli::Options &options, const QLocale &locale, int *exitStatus)
{
    const bool example = options.flags.contains(QStringLiteral("--example"));
    const auto path = options.value(QStringLiteral("--data"));
    // The test is true when both or neither of --example and --data are given, so exactly one is
    // required.
    if (example == path.has_value()) {
        printMessage(QStringLiteral(" Należy podać albo --example, albo --data PLIK.ch2."));
        *exitStatus = 1;
        return std::nullopt;
    }
    // A --set that names no field is refused before any file is read.
    const auto settings =
        common::cli::readFieldSettings(options.repeated.value(common::cli::kSetOption), driveFileFieldNames());
    if (const auto *refusal = std::get_if<QString>(&settings)) {
        printMessage(*refusal);
        *exitStatus = 2;
        return std::nullopt;
    }
    const auto &changes = std::get<QList<common::cli::FieldSetting>>(settings);

    DriveData data;
    if (example) {
        // Example data are built from the start folder's path. With no --set they are returned as
        // they are, without the dialog checks below.
        data = exampleDriveData(common::records::startFolder().path, locale);
        if (changes.isEmpty())
            return data;
    } else {
        if (path->isEmpty()) {
            printMessage(QStringLiteral(" Po --data należy podać nazwę pliku .ch2."));
            *exitStatus = 1;
            return std::nullopt;
        }
        if (const QString problem = common::records::inputFileProblem(*path); !problem.isEmpty()) {
            printMessage(problem);
            *exitStatus = 2;
            return std::nullopt;
        }
        // The file is read over the startup defaults rather than over a default-constructed
        // record.
        data.resetToStartupDefaults();
        QString readProblem;
        if (!loadDriveDataFile(*path, data, &readProblem)) {
            // An empty readProblem means the file was read but its format is wrong, giving the
            // generic message and exit 2. Any problem text is reported as a read failure with exit
            // 1.
            printMessage(readProblem.isEmpty() ? kFormatFaultMessage : readProblem);
            *exitStatus = readProblem.isEmpty() ? 2 : 1;
            return std::nullopt;
        }
    }
    // Settings apply in the order given, so a later --set of the same name overrides an earlier
    // one. The first refused setting stops the load with exit 2.
    for (const common::cli::FieldSetting &change : changes) {
        if (const auto refusal = setDriveFileField(data, change.name, change.value, locale)) {
            printMessage(*refusal);
            *exitStatus = 2;
            return std::nullopt;
        }
    }
    // The loaded or changed data go through the dialog and its "OK".
    const DriveForm form = driveFormFromData(data, locale);
    if (const auto fault = acceptDriveData(form, locale, data)) {
        printMessage(fault->text);
        *exitStatus = 2;
        return std::nullopt;
    }
    return data;
}

} // namespace dravik::cli
