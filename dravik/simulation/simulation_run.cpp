// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/simulation/simulation_run.h"

#include "common/records/files.h"
#include "common/records/work_folder.h"
#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "dravik/simulation/switching.h"

#include <QFileInfo>
#include <cfloat>
#include <cmath>
#include <limits>

namespace dravik {

namespace {

constexpr double kPi = 3.1415926536;

// An assignment whose value is not finite is skipped: the target keeps its
// previous value, as the run's statement-by-statement error handling demands.
inline void store(double &target, double value)
{
    if (std::isfinite(value))
        target = value;
}

inline bool fitsSingle(double value)
{
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX);
}

inline void storeSingle(float &target, double value)
{
    if (fitsSingle(value))
        target = static_cast<float>(value);
}

// Single-precision form for comparisons; saturates instead of the undefined
// narrowing of an out-of-range double.
inline float single(double value)
{
    if (std::isnan(value) || std::fabs(value) <= static_cast<double>(FLT_MAX))
        return static_cast<float>(value);
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// c dx/dt = a - b x, with a, b, c constant over the step.
struct Equation {
    double a;
    double b;
    double c;
    double f(double x) const { return (a - b * x) / c; }
};

template <bool SingleIterates>
inline void assignIterate(double &x, double value)
{
    if constexpr (SingleIterates) {
        if (fitsSingle(value))
            x = static_cast<float>(value);
    } else {
        store(x, value);
    }
}

// Trapezoidal rule solved by fixed-point iteration from an explicit Euler
// start. The slope at the step's start is taken at `base` (the start value
// itself, except in the current-limit search, where it is the previous
// trial's current). False when two consecutive iterates move further apart
// than the two before them: the step is too large for this equation.
template <bool SingleIterates>
bool correct(const Equation &eq, double anchor, double base, double h, float eps, double &x)
{
    const double fBase = eq.f(base);
    assignIterate<SingleIterates>(x, anchor + 0.5 * h * 2.0 * fBase);
    float previous = 0;
    float e = 0;
    for (int count = 1;; ++count) {
        const double xPrev = x;
        assignIterate<SingleIterates>(x, anchor + 0.5 * h * (eq.f(xPrev) + fBase));
        storeSingle(e, std::fabs(x - xPrev));
        if (previous == 0)
            previous = e;
        if (e > previous)
            return false;
        previous = e;
        if (count > 100 || eps > e)
            return true;
    }
}

// A step's voltage search normally needs a few dozen trials; this bound only
// keeps a run whose current no longer responds to the voltage from looping.
constexpr long kMaxLimitTrials = 100000;

} // namespace

QString resultsPathFor(const DriveData &data)
{
    return data.WorkFolder + data.ResultsName.trimmed() + QStringLiteral(".ch");
}

qint16 recordIntervalFor(qint32 n)
{
    if (n >= 1 && n <= 5000)
        return 1;
    if (n >= 5001 && n <= 10000)
        return 2;
    if (n >= 10001 && n <= 20000)
        return 4;
    if (n >= 20001 && n <= 40000)
        return 8;
    if (n >= 40001 && n <= 80000)
        return 16;
    return 32;
}

QString simulationCaption(double h, const QLocale &locale)
{
    return QStringLiteral("Symulacja (Krok całkowania h = ")
        + common::text::format(h * 1000.0, common::text::Pattern::Fixed, locale)
        + QStringLiteral("ms)");
}

QString runSummary(const SimulationRun &run, const QLocale &locale)
{
    const QString name = QFileInfo(run.resultsPath()).fileName();
    if (!run.resultsError().isEmpty())
        return QStringLiteral("Ostatnia symulacja: nie zapisano pliku wyników ") + name;
    QString line = QStringLiteral("Ostatnia symulacja: ") + name + QStringLiteral(" – krok całkowania h = ")
                   + common::text::format(run.step() * 1000.0, common::text::Pattern::Fixed, locale)
                   + QStringLiteral(" ms, kroków: ") + QString::number(run.stepsTaken())
                   + QStringLiteral(", rekordów danych: ") + QString::number(run.dataRecords());
    if (run.restarts() > 0)
        line += QStringLiteral(", ponownych startów z mniejszym krokiem: ") + QString::number(run.restarts());
    if (run.abandoned())
        line += QStringLiteral(" – przerwana przed czasem Toff (krok za mały)");
    return line;
}

SimulationRun::SimulationRun(const DriveData &data, const QLocale &locale, double initialStep, RunOutput output)
    : m_data(data), m_locale(locale), m_path(output == RunOutput::ResultsFile ? resultsPathFor(data) : QString()),
      m_output(output), m_h(initialStep)
{
    m_eps = single(m_data.Eps);
}

SimulationRun::~SimulationRun() = default;

bool SimulationRun::tick()
{
    if (m_finished)
        return true;
    if (!m_initialised && !initialise())
        return true;
    for (int k = 1; k <= kStepsPerTick; ++k) {
        switch (integrationStep()) {
        case StepOutcome::Continue:
            break;
        case StepOutcome::Ended:
            return true;
        case StepOutcome::Diverged:
            restart();
            if (m_finished)
                return true;
            k = 0; // the restarted run gets a full tick
            break;
        }
    }
    return false;
}

int SimulationRun::runToEnd()
{
    int ticks = 0;
    while (!m_finished) {
        tick();
        ++ticks;
    }
    return ticks;
}

bool SimulationRun::initialise()
{
    const DriveData &d = m_data;
    m_t = 0;
    m_ia = d.Ian0;
    store(m_omega, 2.0 * kPi * d.nn0 / 60.0);
    m_Uf = d.Ufn;
    m_ifield = d.ExcitationMode == ExcitationModes::SwitchOn ? 0.0 : static_cast<double>(d.Ifn);
    if (d.SupplyMode == SupplyModes::CurrentLimit) {
        m_stepStartCurrent = d.Ian0;
        m_limitSearchState = 0;
        m_Ua = d.Uan;
    }

    m_memory.clear();
    // A folder that could not be named leaves the path relative: it would
    // land wherever the process happens to be.
    if (m_output == RunOutput::Memory) {
        // Nothing to open.
    } else if (d.WorkFolder.isEmpty()) {
        m_error = common::records::noWorkFolderMessage(QFileInfo(m_path).fileName());
        m_finished = true;
        return false;
    } else if (m_writer = std::make_unique<ResultsWriter>(m_path); !m_writer->isOpen()) {
        // Known before the first step: no run whose results could not be kept.
        common::records::WriteResult result;
        result.error = m_writer->errorString();
        m_error = common::records::writeFailureMessage(m_path, result);
        m_writer.reset();
        m_finished = true;
        return false;
    }
    m_initialised = true;
    m_stepCounter = 2;
    m_recordNumber = 2;
    m_RhSum = 0;
    const auto on = [](qint16 flag, float time) { return flag != 0 ? time : 0.0f; };
    keep({kResultsMark, d.Rd1, d.Rd2, d.Ian, d.Rd3, d.Rd4, 0, 0});
    keep({kResultsMark, on(d.Rd1On, d.td1), on(d.Rd2On, d.td2), d.Uan, on(d.Rd3On, d.td3), on(d.Rd4On, d.td4), d.nn,
          0});

    // The first attempt runs about 1000 steps; a restart keeps its smaller h.
    if (auto n = common::text::roundToInt32(d.Toff / m_h))
        m_plannedSteps = *n;
    if (m_plannedSteps < 1000) {
        store(m_h, d.Toff / 999.0);
        if (auto n = common::text::roundToInt32(d.Toff / m_h))
            m_plannedSteps = *n;
    }
    // A time that cannot be reached, or a step too small to be counted in
    // 32-bit steps, would never end.
    const auto planned = common::text::roundToInt32(d.Toff / m_h);
    if (!std::isfinite(d.Toff) || !(m_h > 0) || !std::isfinite(m_h) || !planned || *planned < 1) {
        m_abandoned = true;
        m_error = QStringLiteral(" Symulacja przerwana: krok całkowania h jest zbyt mały"
                                 " lub czas końcowy Toff jest niewłaściwy.");
        m_writer.reset();
        m_finished = true;
        return false;
    }
    m_recordInterval = recordIntervalFor(m_plannedSteps);
    m_caption = simulationCaption(m_h, m_locale);
    return true;
}

void SimulationRun::keep(const ResultsRecord &record)
{
    if (m_output == RunOutput::Memory)
        m_memory.push_back(record);
    else if (m_writer)
        m_writer->writeRecord(record);
}

void SimulationRun::restart()
{
    m_writer.reset(); // drops the abandoned attempt's temporary file
    m_h *= 0.7;
    ++m_restarts;
    initialise();
}

void SimulationRun::finish()
{
    m_finished = true;
    if (!m_writer)
        return;
    if (!m_writer->commit()) {
        common::records::WriteResult result;
        result.error = m_writer->errorString();
        m_error = common::records::writeFailureMessage(m_path, result);
    }
    m_writer.reset();
}

double SimulationRun::loadTorque() const
{
    const DriveData &d = m_data;
    if (d.LoadMode == LoadModes::TorqueLaw) {
        double tl = 0;
        if (d.LoadConstOn != 0)
            tl = d.LoadA;
        if (m_omega != 0 && d.LoadPowerOn != 0)
            tl += d.LoadB * std::pow(m_omega, static_cast<double>(d.LoadX));
        if (d.LoadSineOn != 0)
            tl += d.LoadC * std::sin(2.0 * kPi * d.LoadF * m_t);
        return std::fabs(tl);
    }
    return std::sin(2.0 * kPi * d.RectFrequency * m_t) > 0 ? static_cast<double>(d.RectAmplitude) : 0.0;
}

bool SimulationRun::armatureVoltageLaw(float resistance)
{
    const Equation armature{m_Ua - m_Ea, resistance, m_data.Laa};
    double x = m_ia;
    if (!correct<false>(armature, m_ia, m_ia, m_h, m_eps, x))
        return false;
    m_ia = x;
    return true;
}

bool SimulationRun::armatureCurrentLimit(float resistance, float tSingle)
{
    const DriveData &d = m_data;
    const bool braking = d.BrakingOn == kYes && tSingle >= d.th;
    for (long trial = 0;; ++trial) {
        const Equation armature{m_Ua - m_Ea, resistance, d.Laa};
        const double base = trial == 0 ? m_stepStartCurrent : m_ia;
        double x = m_ia;
        if (!correct<false>(armature, m_stepStartCurrent, base, m_h, m_eps, x))
            return false;
        m_ia = x;

        if (braking) {
            m_recordedVoltage = 0;
            m_Ua = 0;
            m_stepStartCurrent = m_ia;
            return true;
        }

        const bool over = single(m_ia) > d.IaLimit && trial < kMaxLimitTrials;
        // The first trial of a step is at Uan. When it stays within the
        // limit the supply is Uan: a current-limited supply never rises above
        // the rated voltage.
        if (trial == 0 && !over) {
            m_recordedVoltage = m_Ua;
            m_stepStartCurrent = m_ia;
            m_limitSearchState = 0;
            return true;
        }
        // Coarse to fine: each state lowers the voltage while the current is
        // over the limit, then raises it once and hands over to the next
        // finer step; the last state accepts the first voltage under it.
        static constexpr double kIncrement[4] = {10.0, 1.0, 0.1, 0.01};
        if (m_limitSearchState < 0 || m_limitSearchState > 3)
            m_limitSearchState = 0;
        const double increment = kIncrement[m_limitSearchState];
        if (over) {
            m_Ua -= increment;
        } else if (m_limitSearchState < 3) {
            // Each trial starts from the current of the one before, so a
            // voltage refused once may pass later; the search still never
            // goes above Uan.
            m_Ua = std::min(m_Ua + increment, static_cast<double>(d.Uan));
            ++m_limitSearchState;
        } else {
            m_recordedVoltage = m_Ua;
            m_stepStartCurrent = m_ia;
            m_Ua = d.Uan;
            m_limitSearchState = 0;
            return true;
        }
    }
}

SimulationRun::StepOutcome SimulationRun::integrationStep()
{
    const DriveData &d = m_data;
    const float ts = single(m_t);
    const bool limitMode = d.SupplyMode == SupplyModes::CurrentLimit;

    store(m_Ea, static_cast<double>(d.Laf) * m_ifield * m_omega);
    if (!limitMode)
        applySupplyVoltage(d, m_t, m_Ua);
    m_RdSum = startingResistanceInCircuit(d, m_t);
    if (d.BrakingOn == kYes && ts > d.th)
        m_RhSum = brakingResistanceInCircuit(d, m_t);
    const float resistance = d.Ra + m_RdSum + m_RhSum;

    double supply = 0;
    if (!limitMode) {
        if (!armatureVoltageLaw(resistance))
            return StepOutcome::Diverged;
        supply = m_Ua;
    } else {
        if (!armatureCurrentLimit(resistance, ts))
            return StepOutcome::Diverged;
        supply = m_recordedVoltage;
    }

    if (d.ExcitationMode == ExcitationModes::StepChange && ts >= d.TfStep)
        m_Uf = d.UfStep;
    {
        const Equation field{m_Uf, d.Rf, d.Lff};
        double x = m_ifield;
        if (!correct<true>(field, m_ifield, m_ifield, m_h, m_eps, x))
            return StepOutcome::Diverged;
        m_ifield = x;
    }

    store(m_TL, loadTorque());
    storeSingle(m_Te, static_cast<double>(d.Laf) * m_ifield * m_ia);
    {
        const Equation mechanics{static_cast<double>(m_Te) - m_TL, d.Bv, d.Jn};
        double x = m_omega;
        if (!correct<false>(mechanics, m_omega, m_omega, m_h, m_eps, x))
            return StepOutcome::Diverged;
        m_omega = x < 0 ? 0.0 : x;
    }

    storeSingle(m_record[0], m_t);
    storeSingle(m_record[1], m_ia);
    storeSingle(m_record[2], m_omega);
    storeSingle(m_record[3], supply);
    m_record[4] = m_Te;
    storeSingle(m_record[5], m_TL);
    storeSingle(m_record[6], m_ifield);
    storeSingle(m_record[7], m_Ea);

    ++m_stepCounter;
    if (m_stepCounter % m_recordInterval == 0) {
        ++m_recordNumber;
        keep(m_record);
    }
    m_t += m_h;

    if (m_stepCounter % 50 == 0 && m_plannedSteps != 0) {
        const double q = static_cast<double>(m_stepCounter) * 99.8 / m_plannedSteps + 0.1;
        if (q > 0.1 && q < 99.9)
            m_progress = q;
    }

    if (m_t > d.Toff) {
        finish();
        return StepOutcome::Ended;
    }
    return StepOutcome::Continue;
}

} // namespace dravik
