// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one drive record of Dravik: rated data, initial conditions, supply,
// starting resistors, excitation, load, braking, run settings and the
// quantities derived from them before each run. Widths follow what the .ch2
// and .ch files store: float for single, double for double, qint16 for flags
// (-1 yes, 0 no) and mode codes.
#include <QString>
#include <QtGlobal>

namespace dravik {

inline constexpr qint16 kYes = -1;
inline constexpr qint16 kNo = 0;

namespace SupplyModes {
inline constexpr qint16 Nominal = 1;      // constant Uan
inline constexpr qint16 VoltageRamp = 2;  // U1 -> U2 over T, then U2
inline constexpr qint16 CurrentLimit = 3; // voltage chosen so that ia <= IaLimit
} // namespace SupplyModes

namespace ExcitationModes {
inline constexpr qint16 SteadyNominal = 1; // rated field current from t = 0, supply Ufn
inline constexpr qint16 SwitchOn = 2;      // field current 0 at t = 0, supply Ufn
inline constexpr qint16 StepChange = 3;    // rated current, supply Ufn -> UfStep at TfStep
} // namespace ExcitationModes

namespace LoadModes {
inline constexpr qint16 TorqueLaw = 1;   // sum of the constant, power and sine components
inline constexpr qint16 Rectangular = 2; // square wave of RectAmplitude at RectFrequency
} // namespace LoadModes

// Positions of the starting-resistor design's Imin and Imax selectors.
inline constexpr int kIminPositions = 3;
inline constexpr int kImaxPositions = 6;

struct DriveData {
    // Rated data (SI units as held: W, V, A, Ohm, H, rpm, kg m^2).
    float Pn = 0, Uan = 0, Ian = 0, Ra = 0, Laa = 0, nn = 0, Jn = 0, Pfn = 0, Ufn = 0, A = 0;

    // Initial conditions.
    float nn0 = 0, Ian0 = 0;

    // Armature supply.
    qint16 SupplyMode = SupplyModes::Nominal;
    float U1 = 0, U2 = 0, T = 0, IaLimit = 0;

    // Starting resistors, in series from t = 0 until their contactor closes at tdi.
    qint16 Rd1On = kNo, Rd2On = kNo, Rd3On = kNo, Rd4On = kNo;
    float Rd1 = 0, Rd2 = 0, Rd3 = 0, Rd4 = 0;
    float td1 = 0, td2 = 0, td3 = 0, td4 = 0;

    // Excitation.
    qint16 ExcitationMode = ExcitationModes::SteadyNominal;
    float UfStep = 0, TfStep = 0;

    // Load torque.
    qint16 LoadMode = LoadModes::TorqueLaw;
    qint16 LoadConstOn = kYes, LoadPowerOn = kNo, LoadSineOn = kNo;
    float LoadA = 0, LoadB = 0, LoadX = 0, LoadC = 0, LoadF = 0;
    float RectAmplitude = 0, RectFrequency = 0;

    // Dynamic braking: supply off at th, resistors in series until thj.
    qint16 Rh1On = kNo, Rh2On = kNo, Rh3On = kNo;
    float Rh1 = 0, Rh2 = 0, Rh3 = 0;
    float th1 = 0, th2 = 0, th3 = 0;
    float th = 0;
    qint16 BrakingOn = kNo;

    // Run settings.
    double Toff = 0;
    double Eps = 0;
    QString ResultsName;

    // Selector positions of the starting-resistor design (whole numbers,
    // 1..kIminPositions and 1..kImaxPositions).
    float IminIndex = 2;
    float ImaxIndex = 4;

    // Program state.
    qint16 DataEntered = kNo;
    QString WorkFolder; // ends in the native directory separator; empty when there is none

    // Derived before each run by computeDerivedQuantities.
    float Ifn = 0, Rf = 0, OmegaN = 0, Laf = 0, Lff = 0;
    double Bv = 0;

    // Every number and flag 0 except the mode codes (1), LoadConstOn (-1) and
    // the design selectors (2 and 4); WorkFolder is currentFolder with a
    // trailing separator.
    void resetToStartupDefaults(const QString &currentFolder);
    void resetToStartupDefaults(); // uses the process's current folder, if it can be named

    // Ifn, Rf, OmegaN, Laf, Lff, Bv, in this order, from the committed fields.
    void computeDerivedQuantities();

    // Step-indexed views of the numbered fields (i = 1..4 for starting
    // steps, j = 1..3 for braking steps); out-of-range indices are a bug.
    qint16 &RdOn(int i);
    float &Rd(int i);
    float &td(int i);
    qint16 &RhOn(int j);
    float &Rh(int j);
    float &thStep(int j);
    qint16 RdOn(int i) const { return const_cast<DriveData *>(this)->RdOn(i); }
    float Rd(int i) const { return const_cast<DriveData *>(this)->Rd(i); }
    float td(int i) const { return const_cast<DriveData *>(this)->td(i); }
    qint16 RhOn(int j) const { return const_cast<DriveData *>(this)->RhOn(j); }
    float Rh(int j) const { return const_cast<DriveData *>(this)->Rh(j); }
    float thStep(int j) const { return const_cast<DriveData *>(this)->thStep(j); }
};

// The switching routines call these at every integration step.
inline qint16 &DriveData::RdOn(int i)
{
    switch (i) {
    case 1: return Rd1On;
    case 2: return Rd2On;
    case 3: return Rd3On;
    default: Q_ASSERT(i == 4); return Rd4On;
    }
}

inline float &DriveData::Rd(int i)
{
    switch (i) {
    case 1: return Rd1;
    case 2: return Rd2;
    case 3: return Rd3;
    default: Q_ASSERT(i == 4); return Rd4;
    }
}

inline float &DriveData::td(int i)
{
    switch (i) {
    case 1: return td1;
    case 2: return td2;
    case 3: return td3;
    default: Q_ASSERT(i == 4); return td4;
    }
}

inline qint16 &DriveData::RhOn(int j)
{
    switch (j) {
    case 1: return Rh1On;
    case 2: return Rh2On;
    default: Q_ASSERT(j == 3); return Rh3On;
    }
}

inline float &DriveData::Rh(int j)
{
    switch (j) {
    case 1: return Rh1;
    case 2: return Rh2;
    default: Q_ASSERT(j == 3); return Rh3;
    }
}

inline float &DriveData::thStep(int j)
{
    switch (j) {
    case 1: return th1;
    case 2: return th2;
    default: Q_ASSERT(j == 3); return th3;
    }
}

// 2 * pi with the ten decimals the drive's formulas use.
inline constexpr double kTwoPi = 6.2831853072;

// `folder` in native form with the trailing separator WorkFolder always has;
// empty (no work folder) for an empty `folder`.
QString workFolderFor(const QString &folder);

} // namespace dravik
