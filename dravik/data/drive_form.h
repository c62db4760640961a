// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data dialog's working copy of DriveData: the text of every field and
// the state of every option and check box, keyed by the controls' objectNames.
//
// How the dialog (FrmDane) uses it:
//   - on opening it calls driveFormFromData() and copies texts and states into
//     the widgets whose objectNames are the keys below;
//   - on "OK" it collects every QLineEdit text and QRadioButton / QCheckBox
//     state into a DriveForm and calls acceptDriveData() (drive_checks.h);
//     a returned fault is shown as is, its page is selected and its field (if
//     any) gets the focus;
//   - "Dane przykładowe", the preset toolbars, "Przykład" and "..." call the
//     functions of drive_presets.h and put their texts into the fields.
//   - a used option or check box goes through applyChoice() and the locks
//     through fieldLocks() (drive_choices.h).
// The CLI goes the same way from a loaded DriveData, so that a data file is
// accepted exactly when the dialog's OK would accept it.
#include "dravik/data/drive_data.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <span>

namespace dravik {

// objectNames of the dialog's controls: "Txt" + the DriveData field a text box
// holds, "Opt" / "Check" for the options and check boxes.
namespace names {
// Rated data and initial conditions.
inline constexpr char TxtPn[] = "TxtPn";
inline constexpr char TxtUan[] = "TxtUan";
inline constexpr char TxtIan[] = "TxtIan";
inline constexpr char TxtRa[] = "TxtRa";
inline constexpr char TxtLaa[] = "TxtLaa";
inline constexpr char Txtnn[] = "Txtnn";
inline constexpr char TxtJn[] = "TxtJn";
inline constexpr char TxtPfn[] = "TxtPfn";
inline constexpr char TxtUfn[] = "TxtUfn";
inline constexpr char TxtA[] = "TxtA";
inline constexpr char TxtIan0[] = "TxtIan0";
inline constexpr char Txtnn0[] = "Txtnn0";
// Supply: the three options form one group across two pages.
inline constexpr char OptSupply1[] = "OptSupply1"; // "Zasilanie znamionowe"
inline constexpr char OptSupply2[] = "OptSupply2"; // "Zasilanie wg zalezności:"
inline constexpr char OptSupply3[] = "OptSupply3"; // "Prąd obwodu twornika mniejszy, co najwyżej równy"
inline constexpr char TxtU1[] = "TxtU1";
inline constexpr char TxtU2[] = "TxtU2";
inline constexpr char TxtT[] = "TxtT";
inline constexpr char TxtIaLimit[] = "TxtIaLimit"; // "Ia <= "
// Starting resistors: CheckRd1..4, TxtRd1..4, Txttd1..4.
inline constexpr char CheckRd[] = "CheckRd";
inline constexpr char TxtRd[] = "TxtRd";
inline constexpr char Txttd[] = "Txttd";
// Excitation.
inline constexpr char OptExcitation1[] = "OptExcitation1";
inline constexpr char OptExcitation2[] = "OptExcitation2";
inline constexpr char OptExcitation3[] = "OptExcitation3";
inline constexpr char TxtUfStep[] = "TxtUfStep"; // "Uf' = "
inline constexpr char TxtTfStep[] = "TxtTfStep"; // "T= "
// Load.
inline constexpr char OptLoad1[] = "OptLoad1"; // torque law
inline constexpr char OptLoad2[] = "OptLoad2"; // rectangular wave
inline constexpr char CheckLoad1[] = "CheckLoad1";
inline constexpr char CheckLoad2[] = "CheckLoad2";
inline constexpr char CheckLoad3[] = "CheckLoad3";
inline constexpr char TxtLoadA[] = "TxtLoadA";
inline constexpr char TxtLoadB[] = "TxtLoadB";
inline constexpr char TxtLoadX[] = "TxtLoadX";
inline constexpr char TxtLoadC[] = "TxtLoadC";
inline constexpr char TxtLoadF[] = "TxtLoadF";
inline constexpr char TxtRectAmplitude[] = "TxtRectAmplitude"; // "Amplituda = "
inline constexpr char TxtRectFrequency[] = "TxtRectFrequency"; // "Częstotliwość = "
// Braking: CheckRh1..3, TxtRh1..3, Txtth1..3, Txtth.
inline constexpr char CheckRh[] = "CheckRh";
inline constexpr char TxtRh[] = "TxtRh";
inline constexpr char Txtth[] = "Txtth";
// Simulation.
inline constexpr char TxtToff[] = "TxtToff";
inline constexpr char TxtEps[] = "TxtEps";
inline constexpr char TxtResultsName[] = "TxtResultsName";

// Numbered controls: indexed(TxtRd, 2) == "TxtRd2".
QString indexed(const char *stem, int index);
} // namespace names

// The nine pages of the dialog, in the order of its tree.
enum class DrivePage { Rated, Circuit, SupplyVoltage, SupplyCurrent, StartingResistors, Excitation, Load, Braking, Simulation };

// The key of the page's tree node: r, z, p, k, s, t, w, u, x.
QChar pageKey(DrivePage page);
// The text of the page's tree node ("Dane znamionowe", ...).
QString pageText(DrivePage page);

// A text box that holds one single-precision DriveData value: the one list
// both the opening of the dialog and the commit of "OK" read.
enum class FieldUnit {
    Plain,
    Kilo,   // typed in thousands: Pn in kW
    Milli,  // typed in thousandths: Laa in mH
};
struct BoundField {
    const char *field;
    float DriveData::*value;
    FieldUnit unit = FieldUnit::Plain;
    bool grouped = false;  // shown with digit grouping and one decimal
};
// The rated data and initial conditions, shown only once data were entered.
std::span<const BoundField> ratedFields();
// The load components' and the rectangular law's fields, kept whether in use or not.
std::span<const BoundField> loadFields();
// The binding of `field` among the two lists above, nullptr for any other.
const BoundField *boundField(const QString &field);
// The value as its box shows it: the box's display pattern (one decimal for
// Pn, Ian and Laa, up to 7 significant digits for the others) when "OK" on
// the unchanged text stores the same value again, otherwise the fewest
// digits that do.
QString boundText(const BoundField &bound, const DriveData &data, const QLocale &locale);
// A single-precision value of DriveData as a field shows it: the shortest
// text of the locale that reads back to the same single.
QString floatFieldText(float value, const QLocale &locale);
// Stores the typed text; a text that is no number leaves the value as it was.
void storeBoundText(const BoundField &bound, const QString &text, const QLocale &locale, DriveData &data);

// The components of the torque law: the check box that uses one, the fields
// it opens (the first takes the focus) and the flag it stands for.
struct LoadComponent {
    const char *checkBox;
    std::span<const char *const> fields;
    qint16 DriveData::*flag;
};
std::span<const LoadComponent> loadComponents();

struct DriveForm {
    QHash<QString, QString> texts; // text boxes; a missing key reads as ""
    QHash<QString, bool> checked;  // options and check boxes; missing reads as unchecked

    QString text(const QString &name) const { return texts.value(name); }
    bool isChecked(const QString &name) const { return checked.value(name, false); }
    void setText(const QString &name, const QString &text) { texts.insert(name, text); }
    void setChecked(const QString &name, bool on) { checked.insert(name, on); }

    // Options of one group clear each other.
    void selectSupply(qint16 mode);
    void selectExcitation(qint16 mode);
    void selectLoad(qint16 mode);
};

// What the dialog shows when it opens on `data`: the rated fields only when
// data.DataEntered is set (Pn in kW and Ian with one decimal where that is
// the value, Laa in mH; every field with the digits its value needs),
// fields of steps and modes filled from the values they hold, and the results
// name "Symulacja" when data has none. `data` itself is not changed.
DriveForm driveFormFromData(const DriveData &data, const QLocale &locale);

} // namespace dravik
