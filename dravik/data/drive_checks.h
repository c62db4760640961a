// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks and the commit behind the data dialog's "OK".
//
// How a dialog uses it: collect the form (drive_form.h) and call
// acceptDriveData(form, locale, copy) on its own copy of DriveData. On a
// fault, show its message box (kind, title, text), hide the pages, show the
// DrivePage numbered fault.page, focus the control named fault.field when it
// is not empty, and forget the remembered tree node. Groups that passed
// before the fault have already been written into the copy; the program's
// DriveData is untouched. Without a fault everything is committed and derived
// (computeDerivedQuantities has run); the dialog puts the copy in place of
// DriveData, closes and says the data were accepted.
//
// The checks read option states from the form, not from DriveData; the
// supply and excitation modes are not committed here because their options
// write them when clicked.
#include "common/messages/message.h"
#include "dravik/data/drive_data.h"
#include "dravik/data/drive_form.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace dravik {

// The message of a failed check (always an error, titled "Błąd danych" for a
// text that is no number and " Błąd danych" otherwise, with the DrivePage of
// the field as its page) and which check it was.
struct DriveFault : common::messages::Message {
    int check = 0;  // row of the check table, 1..65 (the step checks share rows 33-36 and 59-62)
};

// Runs the checks in order and stops at the first fault, writing the groups
// that commit as they pass. nullopt when every check passed.
std::optional<DriveFault> validateDriveData(const DriveForm &form, const QLocale &locale, DriveData &data);

// Stores the rated data, the run settings, the load fields and flags and the
// results name, then derives the dependent quantities. Only meaningful after
// validateDriveData passed.
void commitDriveData(const DriveForm &form, const QLocale &locale, DriveData &data);

// Both of the above: the effect of pressing "OK".
std::optional<DriveFault> acceptDriveData(const DriveForm &form, const QLocale &locale, DriveData &data);

} // namespace dravik
