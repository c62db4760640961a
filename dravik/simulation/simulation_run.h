// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One transient run of the separately excited DC drive as a stepper: each
// tick() advances at most 100 integration steps of the iterated trapezoidal
// corrector, writes the recorded steps to the results file and reports
// whether the run has passed Toff. A corrector that diverges restarts the
// whole run from t = 0 with 0.7 times the step and a fresh results file.
//
// The run never shows a message and never throws: an arithmetic result that
// is not finite (or does not fit its single-precision store) is not stored,
// so the quantity keeps its previous value and the run goes on.
#include "dravik/data/drive_data.h"
#include "dravik/simulation/results_file.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

namespace dravik {

// WorkFolder + trimmed ResultsName + ".ch".
QString resultsPathFor(const DriveData &data);

// Every d-th step is written: 1 up to 5000 planned steps, doubling per band
// up to 32 above 80000.
qint16 recordIntervalFor(qint32 plannedSteps);

// "Symulacja (Krok całkowania h = 6,01ms)" for h = 6.006 ms.
QString simulationCaption(double h, const QLocale &locale);

class SimulationRun;

// Where a run's records go: into its results file, or only into memory
// (a run made to find out how the drive behaves, not one the user asked for).
enum class RunOutput { ResultsFile, Memory };

// The line the main window keeps after a run, e.g.
// "Ostatnia symulacja: Symulacja.ch – krok całkowania h = 6,01 ms, kroków: 1000, rekordów danych: 1000".
QString runSummary(const SimulationRun &run, const QLocale &locale);

class SimulationRun {
public:
    static constexpr int kStepsPerTick = 100;
    // The data dialog's OK starts every run with this step; the first
    // initialisation replaces it by Toff / 999.
    static constexpr double kInitialStep = 0.1;

    // `data` must hold committed data with its derived quantities computed;
    // the run keeps its own copy and never writes the record back.
    SimulationRun(const DriveData &data, const QLocale &locale, double initialStep = kInitialStep,
                  RunOutput output = RunOutput::ResultsFile);
    ~SimulationRun();
    SimulationRun(const SimulationRun &) = delete;
    SimulationRun &operator=(const SimulationRun &) = delete;

    // One timer tick. True once the run has ended (then the results file is
    // in place, or resultsError() says why not).
    bool tick();
    // Ticks until the end; returns the number of ticks taken.
    int runToEnd();

    bool finished() const { return m_finished; }
    // "Symulacja " until the first initialisation, then the step caption.
    QString caption() const { return m_caption; }
    // The value the progress bar (0..100) shows.
    double progress() const { return m_progress; }

    double step() const { return m_h; }
    qint32 plannedSteps() const { return m_plannedSteps; }
    qint16 recordInterval() const { return m_recordInterval; }
    int restarts() const { return m_restarts; }
    qint64 stepCounter() const { return m_stepCounter; }
    // Integration steps of the last attempt (the counter starts at 2).
    qint64 stepsTaken() const { return std::max<qint64>(0, m_stepCounter - 2); }
    // Number of the last results-file record written (2 after the headers).
    qint64 recordNumber() const { return m_recordNumber; }
    qint64 dataRecords() const { return m_recordNumber - 2; }

    double time() const { return m_t; }
    double armatureCurrent() const { return m_ia; }
    double speed() const { return m_omega; }
    double fieldCurrent() const { return m_ifield; }

    QString resultsPath() const { return m_path; }
    // A run kept in memory: the records of its last attempt as the results
    // file would hold them, the two header records first.
    const std::vector<ResultsRecord> &records() const { return m_memory; }
    // Empty while running and after a run whose file was put in place. A
    // results file that cannot be created ends the run in its first tick,
    // before any step, with this message.
    QString resultsError() const { return m_error; }
    // The step became too small for the run to be counted in 32-bit steps
    // (or Toff is not a usable time): the run was ended without reaching Toff.
    bool abandoned() const { return m_abandoned; }

private:
    enum class StepOutcome { Continue, Diverged, Ended };

    bool initialise();
    void restart();
    void finish();
    StepOutcome integrationStep();
    bool armatureVoltageLaw(float resistance);
    bool armatureCurrentLimit(float resistance, float tSingle);
    double loadTorque() const;
    void keep(const ResultsRecord &record);

    DriveData m_data;
    QLocale m_locale;
    QString m_path;
    RunOutput m_output = RunOutput::ResultsFile;
    std::unique_ptr<ResultsWriter> m_writer;
    std::vector<ResultsRecord> m_memory;

    // Run state.
    double m_t = 0;
    double m_h = kInitialStep;
    double m_ia = 0;
    double m_omega = 0;
    double m_ifield = 0;
    float m_Uf = 0;
    double m_Ua = 0;
    float m_RdSum = 0;
    float m_RhSum = 0;
    double m_Ea = 0;
    double m_TL = 0;
    float m_Te = 0;
    qint64 m_stepCounter = 0;
    qint64 m_recordNumber = 0;
    qint32 m_plannedSteps = 0;
    qint16 m_recordInterval = 1;
    bool m_initialised = false;
    qint16 m_limitSearchState = 0;
    double m_stepStartCurrent = 0;
    double m_recordedVoltage = 0;
    float m_eps = 0;
    ResultsRecord m_record{};

    QString m_caption = QStringLiteral("Symulacja ");
    double m_progress = 0;
    int m_restarts = 0;
    bool m_finished = false;
    bool m_abandoned = false;
    QString m_error;
};

} // namespace dravik
