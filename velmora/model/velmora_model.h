// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one working state of Velmora: the motor, the chosen scenario with its
// family of varied values, the seven result tables, labels, colours and the
// few flags the windows read. Exactly one instance lives for the whole run of
// the program (or of a CLI command); windows keep no copies of it, and a
// chart window keeps only the computed family it was drawn from.
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>

namespace velmora {

struct MotorData {
    float U = 0;     // line-to-line supply voltage [V]
    float f = 0;     // supply frequency [Hz]
    int16_t p = 0;   // pole pairs
    float R1 = 0;    // stator resistance [Ohm]
    float L1 = 0;    // stator leakage inductance [H]
    float R2 = 0;    // rotor resistance referred to the stator [Ohm]
    float L2 = 0;    // rotor leakage inductance [H]
    float Rfe = 0;   // core-loss resistance [Ohm]
    float Lmi = 0;   // magnetising inductance [H]
    float dPmo = 0;  // no-load mechanical losses at 50 Hz [W]
    QString Uwagi;   // notes
};

struct NominalSupply {
    float U = 0;
    float f = 0;
    float R2 = 0;
};

enum ScenarioKind : int16_t {
    NoScenario = 0,
    FVaried = 1,
    UfVaried = 2,
    R2Varied = 3,
    UVaried = 4,
};

struct Range {
    float from = 0;
    float to = 0;
    float step = 0;
};

struct ScenarioRanges {
    Range f;         // FVaried: f1, f2, step [Hz]
    Range Uf;        // UfVaried: U1, U2, step [V]
    float ratio = 0; // UfVaried: U/f [V/Hz]
    Range R2;        // R2Varied [Ohm]
    Range U;         // UVaried: U1, U2, step [V]
};

constexpr int kMaxCurves = 10;
constexpr int kPoints = 200;

// One result table: curves 1..10 (index 0 unused), points 0..199.
using Table = std::array<std::array<float, kPoints>, kMaxCurves + 1>;

struct CharacteristicFamily {
    Table n{};      // rotor speed [rpm]
    Table M{};      // torque [N m]
    Table I1{};     // stator current [A]
    Table P1{};     // input power [W]
    Table P2{};     // output power [W]
    Table Eta{};    // efficiency [%]
    Table CosFi{};  // power factor

    bool operator==(const CharacteristicFamily &) const = default;
};

// ChartKind numbering of the chooser and the print dialog.
enum ChartKindValue : int16_t {
    ChartTorque = 1,       // M     (frmDoc4)
    ChartCurrent = 2,      // I1    (frmDoc3)
    ChartInputPower = 3,   // P1    (frmDoc2)
    ChartOutputPower = 4,  // P2    (frmDoc1)
    ChartEfficiency = 5,   // Eta   (frmDocSpr)
    ChartPowerFactor = 6,  // CosFi (frmDocWM)
};

// What a computation leaves for the charts: which family it was, its varied
// values, labels and colours, the seven tables and the synchronous speed of
// its last curve. A chart window keeps this value (shared, never changed),
// not the whole model, so a later computation leaves its chart as it was.
struct ComputedFamily {
    int16_t Scenario = NoScenario;  // a ScenarioKind
    std::array<float, kMaxCurves + 1> FamilyValues{};  // slots 1..10
    int16_t CurveCount = 0;
    QString ScenarioLabel;
    CharacteristicFamily family;
    std::array<QString, 12> CurveLabels;       // slot c - 1 names curve c
    std::array<QString, 12> PrintCurveLabels;
    std::array<QRgb, kMaxCurves + 1> CurveColours{};  // slots 1..10
    float LastSyncSpeed = 0;                     // [rad/s]

    bool operator==(const ComputedFamily &) const = default;
};

// The family fields are the model's own (model.CurveCount and so on); the
// base only lets a chart take that part alone.
struct VelmoraModel : ComputedFamily {
    MotorData motor;
    NominalSupply nominal;
    ScenarioRanges ranges;
    bool DataEntered = false;
    int16_t ChartKind = 0;
    QString ChartCaption;
    QString WorkFolder;                          // ends with a separator
};

} // namespace velmora
