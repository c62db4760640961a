// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ten motor fields of the data dialog and the notes: their checks, their
// conversion into MotorData and the texts the dialog fills them with.
#include "velmora/model/velmora_model.h"

#include "common/messages/message.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace velmora {

// The texts of TxtU, Txtf, Txtp, TxtR1, txtX1, TxtR2, TxtX2, TxtRfe, TxtXo,
// TxtdPmo and TxtUwagi; inductances in millihenries as typed.
struct MotorFieldTexts {
    QString U, f, p, R1, L1, R2, L2, Rfe, Lmi, dPmo;
    QString Uwagi;
};

// What the fields are checked for. A data file may hold Rfe = 0 (0 <= Rfe);
// a run needs a core-loss branch that conducts (0 < Rfe). Both refuse with
// the interval (0 ; 5000).
enum class MotorCheck { Saving, Running };

// The first fault of the ten fields, or nullopt: all must be numbers in
// `locale` first, then each must lie in its range. A p in (0 ; 8) that
// rounds to no pole pair (0.5 and below) is refused with the interval
// (0,5 ; 8), in the locale's decimal separator.
std::optional<common::messages::Message> validateMotorFields(const MotorFieldTexts &texts, const QLocale &locale,
                                                             MotorCheck purpose);

// MotorData of fields that passed the checks: p rounded half to even,
// inductances turned into henries.
MotorData motorDataFromFields(const MotorFieldTexts &texts, const QLocale &locale);

// "Dane przykładowe": the example motor (SZUe54b) and its notes.
MotorFieldTexts exampleMotorFields(const QLocale &locale);

// The fields shown for a motor already in the model (inductances in mH).
MotorFieldTexts motorFieldsFromModel(const MotorData &motor, const QLocale &locale);

} // namespace velmora
