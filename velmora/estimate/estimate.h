// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The T-type equivalent circuit of a motor estimated from what a student has:
// laboratory tests (DC resistance, no-load and locked-rotor tests) or the
// figures of a catalogue. The result is the star-equivalent circuit the
// characteristics are computed with, and a table of every test value or
// catalogue figure as given and as that circuit gives it.
//
// The input files are plain text, one `name = value` per line; `#` starts a
// comment, numbers take a decimal comma or point.
//   tests:     U f p polaczenie Rdc U0 I0 P0 dPmo Uz Iz Pz fz klasa
//              (U0, I0, P0 may repeat: the k-th U0 goes with the k-th I0 and P0)
//   catalogue: Pn Un In fn nn eta cosfi Mk/Mn Mr/Mn Ir/In dPmo polaczenie klasa
//              (Pn in kW, eta in %, Mr/Mn Ir/In dPmo optional)
// polaczenie is Y or D, klasa one of A B C D W (W: wound rotor). dPmo is
// optional in both: the mechanical losses at the rated frequency [W]; fz is
// optional (the locked-rotor test at f). Every other name is required.
//
// From tests: R1 = Rdc / 2 (the star equivalent of either connection); the
// locked-rotor test gives R2 and X1 + X2 (scaled from fz to f, split by the
// design class), the no-load test Xmi and Rfe; the mechanical losses come from
// a series of no-load voltages, else from dPmo, else they are taken as zero.
// Levenberg-Marquardt then moves R2, X1 + X2, Rfe, Xmi (and the mechanical
// losses of a series) until the circuit gives I0, P0 at the no-load voltage
// nearest U and Iz, Pz at Uz, fz.
// From a catalogue: Levenberg-Marquardt on the relative errors of In, eta,
// cosfi, the output at nn and Mk/Mn (R1, R2, X1 + X2, Rfe, Xmi unknown; dPmo
// as given or 1 % of Pn); Mr/Mn and Ir/In, when given, are fitted after them
// only as far as the rated figures stay within 0,5 %.
// A model value is what the characteristics' own point function gives.
#include "velmora/dataentry/motor_file.h"
#include "velmora/model/velmora_model.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace velmora::estimate {

enum class Connection { Star, Delta };
enum class DesignClass { A, B, C, D, Wound };  // file letters A B C D W

struct NoLoadPoint { double U0 = 0, I0 = 0, P0 = 0; };  // line V, line A, three-phase W

struct LabTests {
    double U = 0, f = 0;              // rated line voltage [V] and frequency [Hz]
    int p = 0;                        // pole pairs
    Connection connection = Connection::Star;
    double Rdc = 0;                   // DC resistance between two terminals [Ohm]
    std::vector<NoLoadPoint> noLoad;  // no-load test at f; several voltages separate dPmo
    std::optional<double> dPmo;       // mechanical losses [W] when given
    double Uz = 0, Iz = 0, Pz = 0, fz = 0;  // locked-rotor test (line V, line A, 3-ph W, Hz)
    DesignClass designClass = DesignClass::A;
};

struct Catalogue {
    double Pn = 0, Un = 0, In = 0, fn = 0, nn = 0;  // Pn [kW] as catalogues give it, Un [V], In [A], fn [Hz], nn [obr/min]
    double eta = 0;                  // [%]
    double cosfi = 0;
    double MkMn = 0;                 // breakdown-torque ratio
    std::optional<double> MrMn, IrIn, dPmo;  // starting torque/current ratios, mech. losses [W]
    Connection connection = Connection::Star;
    DesignClass designClass = DesignClass::A;
};

// One row of the result table: a test value or a catalogue figure, as given and as the
// estimated circuit gives it. relativeError() = (model - given) / given.
struct Figure {
    QString name;    // Polish, e.g. "Prąd biegu jałowego I0"
    QString unit;    // e.g. "A"
    double given = 0;
    double model = 0;
    bool met = true;  // false: the circuit cannot meet it (said in remarks)
    double relativeError() const { return given != 0 ? (model - given) / given : 0; }
};

struct Estimate {
    MotorData motor;            // U, f, p and R1 L1 R2 L2 Rfe Lmi dPmo (star equivalent); Uwagi empty
    std::vector<Figure> figures;
    QStringList remarks;        // Polish lines, e.g. what a single-cage circuit cannot meet
    QString origin;             // one Polish line for "Uwagi", e.g. "Obwód wyznaczony z pomiarów (plik ...)"
    std::optional<double> ratedSpeed;  // [obr/min] when the input gives it (catalogue nn)
    int iterations = 0;
};

struct InputError { int line = 0; QString message; };  // message already begins "wiersz 7: ..."
                                                        // (line 0: a missing name, no line number)

std::variant<LabTests, InputError> parseTests(const QByteArray &text);
std::variant<Catalogue, InputError> parseCatalogue(const QByteArray &text);
// A refusal (no circuit can be found, inconsistent data) is a Polish message.
std::variant<Estimate, QString> estimateFromTests(const LabTests &tests);
std::variant<Estimate, QString> estimateFromCatalogue(const Catalogue &catalogue);

// The .ch1 record of the estimated motor (inductances in mH), its notes the
// origin line followed by `notesTail` when one is given.
MotorRecord estimateRecord(const Estimate &estimate, const QString &notesTail = {});

// The result table as text lines in `locale`'s numbers: each figure with its
// unit, the given and the model value and the relative error in per cent
// (a figure not met marked "nie spełnia"), then the remarks.
QString figuresTable(const Estimate &estimate, const QLocale &locale);

// The relative error of `figure` in per cent with two decimals in `locale`;
// an error that rounds to nothing reads "0,00", never "-0,00".
QString errorPercentText(const Figure &figure, const QLocale &locale);

// The estimated circuit as one text line per value (R1 ... dPmo) in `locale`.
QString circuitText(const MotorData &motor, const QLocale &locale);

// The leakage split X1 : X2 of a design class, as fractions of X1 + X2.
struct LeakageSplit { double stator = 0.5, rotor = 0.5; };
LeakageSplit leakageSplit(DesignClass designClass);

} // namespace velmora::estimate
