// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ready-made values the data dialog offers: the example drive of
// "Dane przykładowe", the load-torque presets (rated torque and its half and
// quarter), the current-limit presets, the example voltage ramp, the caption
// of the nominal supply option, and the filter of the results-file name.
// Each reads the texts of the fields as the user left them.
#include "dravik/data/drive_data.h"
#include "dravik/data/drive_form.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace dravik {

// "Dane przykładowe": fills the form with the example drive (decimals with the
// locale's separator) and makes the writes the button and the controls it
// switches make at once in DriveData (Toff 6, Eps 0.001, load law 1 with only
// the constant component, LoadA 0 until OK commits the A field, no braking,
// nominal supply, steady excitation, starting steps 1 and 2, DataEntered).
void applyExampleData(DriveForm &form, DriveData &data, const QLocale &locale);

// The example data set as OK commits it: start-up defaults in `workFolder`,
// the example filled in, checked and committed.
DriveData exampleDriveData(const QString &workFolder, const QLocale &locale);

// Load presets "A = Tn", "A = 0.5Tn", "A = 0.25Tn".
enum class TorquePreset { Rated = 1000, Half = 500, Quarter = 250 };

// (Pn field × factor) / (nn field × 2π / 60), both in single precision,
// rounded to two decimals; nullopt when either field holds no number or the
// quotient is not finite.
std::optional<float> presetTorque(const QString &pnText, const QString &nnText, TorquePreset preset,
                                  const QLocale &locale);
// As it appears in the A or Amplituda field.
QString presetTorqueText(float torque, const QLocale &locale);

// Current-limit presets "Ia = 1,3 * Ian", "Ia = 1,6 * Ian", "Ia = 2,0 * Ian":
// the whole part of Ian × multiple, as the limit field shows it; nullopt when
// the Ian field holds no number.
std::optional<QString> presetCurrentLimit(const QString &ianText, double multiple, const QLocale &locale);

// "Przykład" of the supply-voltage page: U1 = whole part of Uan × 0.2, U2 =
// the Uan text unchanged, T = 1.2; nullopt when Uan holds no number (the
// button is disabled then).
struct RampExample {
    QString U1, U2, T;
};
std::optional<RampExample> rampExample(const QString &uanText, const QLocale &locale);

// Caption of the first supply option once the Uan field holds a number > 0:
// "Zasilanie znamionowe Uan = 220 V" (period as decimal separator); nullopt
// keeps the plain caption.
std::optional<QString> nominalSupplyCaption(const QString &uanText, const QLocale &locale);

// The answer of the "..." input box as the new results name: trimmed, only
// the letters of the allowed set (A..Z without Q and V, Ą Ć Ł Ó Ś Ź Ż, either
// case), digits, blanks and "-", at most 32 characters. nullopt when nothing
// is left (or the box was cancelled, answered blank): the name stays.
std::optional<QString> filterResultsName(const std::optional<QString> &answer);
// What the filter keeps, in one line for the name box.
inline const QString kResultsNameRule =
    QStringLiteral("Zostają litery (bez Q, V, Ę, Ń), cyfry, spacje i „-”, do 32 znaków; reszta jest pomijana.");

} // namespace dravik
