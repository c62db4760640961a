// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The starting-resistor design of FrmOdp: from a lower and an upper current
// limit (multiples of Ian) the number of starting steps m, the resistance of
// each step and the speed at which its contactor should close, by the
// geometric-progression method, and the time at which each contactor should
// close in a run of the drive.
//
// How the window uses it: the selectors start at selectorPositions(data);
// each selector change shows selectorText() of the new position and calls
// designStarter() with both multiples, then shows heading and lines and
// enables the transfer button when transferAllowed. The transfer button calls
// transferStarterResistances(); closing stores the positions back with
// storeSelectorPositions().
#include "dravik/data/drive_data.h"

#include <QLocale>
#include <QString>
#include <array>

namespace dravik {

// Selector values: Imin 1.3, 1.2, 1.1 and Imax 2.6 down to 1.6 (× Ian);
// positions outside the selector's range are clamped to it.
double iminMultiple(int position);
double imaxMultiple(int position);

// A multiple as the locked value field shows it: one decimal ("2,0").
QString selectorText(double multiple, const QLocale &locale);

struct SelectorPositions {
    int imin = 2;
    int imax = 4;
};

// IminIndex and ImaxIndex rounded and kept within the selectors' ranges.
SelectorPositions selectorPositions(const DriveData &data);
void storeSelectorPositions(const SelectorPositions &positions, DriveData &data);

struct StarterDesign {
    int m = 0;                  // as computed; the heading shows it even beyond 8
    int steps = 0;              // lines filled: m capped at 8, at least 1 when m < 0
    QString heading;            // "Liczba stopni rozruchowych m = 3"
    // "Rd1 = 0,65;     n =  600;     td1 = 1,23 s"; unused lines empty; the
    // time only where it is known.
    std::array<QString, 8> lines;
    bool transferAllowed = false; // 1 <= m <= 4 and every contactor time known
    QString note;                 // why nothing can be transferred; empty when it can
    // Contactor times of steps 1..m (m <= 4): in a run of the committed data
    // started through the designed steps, the time at which the current of
    // each stage falls to kmin · Ian. 0 where not known.
    std::array<float, 4> td{};
    std::array<float, 10> Rs{};   // external resistance in circuit during stage k+1
    std::array<float, 10> Rstep{}; // resistance of step k+1
};

// kmin and kmax are the numbers of the Imin and Imax fields; Uan, Ian, Ra and
// nn come from the committed data, and the contactor times from runs of it
// (kept in memory). m is the fewest steps for which no switch drives the
// current above kmax · Ian. Rated data outside the dialog's ranges (an
// edited data file) give no steps rather than a failure.
StarterDesign designStarter(double kmin, double kmax, const DriveData &data, const QLocale &locale);

// "Wprowadź w/w wartości rezystancji": every starting step off, then each
// step with a positive design resistance on with that resistance and its
// contactor time, so that the next run starts as designed.
void transferStarterResistances(const StarterDesign &design, DriveData &data);

} // namespace dravik
