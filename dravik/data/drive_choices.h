// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the data dialog's options and check boxes, apart from any
// widget: which text boxes the options lock, and what using an option or a
// check box writes at once into the dialog's copy of DriveData and shows in
// its fields. The dialog only applies what these say.
#include "dravik/data/drive_data.h"
#include "dravik/data/drive_form.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace dravik {

// Every text box that can be locked, each with whether the options and check
// boxes of `form` lock it (read-only). The results name is always locked: it
// is chosen with its button.
QHash<QString, bool> fieldLocks(const DriveForm &form);

// What the dialog shows after an option or check box was used.
struct ChoiceEffect {
    QHash<QString, QString> texts;  // fields filled again from DriveData
    QStringList cleared;            // check boxes the choice clears
    QString focus;                  // the field the choice opens; empty when none
    DrivePage page = DrivePage::Rated;  // the page of that field
};

// `control`, an option just selected or a check box just set or cleared, as
// `form` shows it: writes what it stands for into `data` (a cleared load
// component keeps the numbers typed for it) and says what the dialog shows.
// Locks follow from fieldLocks() on the form with `cleared` applied.
ChoiceEffect applyChoice(const QString &control, const DriveForm &form, const QLocale &locale, DriveData &data);

} // namespace dravik
