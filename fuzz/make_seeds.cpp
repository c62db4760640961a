// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of the fuzz programs into <folder>/<program>/ from
// the example motor, the example drive and a run of it:
//   fuzz_make_seeds fuzz/corpus
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_presets.h"
#include "dravik/simulation/results_file.h"
#include "dravik/simulation/simulation_run.h"
#include "velmora/dataentry/motor_fields.h"
#include "velmora/dataentry/motor_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

bool put(const QString &folder, const QString &program, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder + QLatin1Char('/') + program);
    QFile file(folder + QLatin1Char('/') + program + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

QByteArray recordBytes(const dravik::ResultsRecord &record)
{
    QByteArray bytes;
    for (float value : record) {
        quint32 bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i)
            bytes.append(char((bits >> (8 * i)) & 0xff));
    }
    return bytes;
}

// Headers plus the data records first, first + stride, ... while fewer than `count`.
QByteArray resultsExcerpt(dravik::ResultsReader &reader, int first, int stride, int count, bool keepSteps)
{
    auto header2 = *reader.read(2);
    if (!keepSteps)
        header2[1] = header2[2] = header2[4] = header2[5] = 0;
    QByteArray bytes = recordBytes(*reader.read(1)) + recordBytes(header2);
    for (int k = first, n = 0; k <= reader.recordCount() && n < count; k += stride, ++n)
        bytes += recordBytes(*reader.read(k));
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_FOLDER\n");
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    bool ok = true;

    // Motor files: the example motor, and one with a two-line note saved in en_US.
    const velmora::MotorFieldTexts motor = velmora::exampleMotorFields(polish);
    ok &= put(out, "fuzz_motor_file", "example.ch1",
              velmora::encodeMotorRecord(velmora::motorRecordFromFields(motor, polish)));
    velmora::MotorFieldTexts noted = velmora::exampleMotorFields(QLocale::c());
    noted.Uwagi = QStringLiteral("Silnik próbny\nŁożyska wymienione, p = 2");
    noted.p = QStringLiteral("2");
    ok &= put(out, "fuzz_motor_file", "notes.ch1",
              velmora::encodeMotorRecord(velmora::motorRecordFromFields(noted, QLocale::c())));

    // Drive files: the example drive, and one with braking, current-limited
    // supply, a field step and the rectangular load.
    QTemporaryDir work;
    dravik::DriveData drive = dravik::exampleDriveData(work.path(), polish);
    ok &= put(out, "fuzz_drive_file", "example.ch2", dravik::encodeDriveData(drive));
    dravik::DriveData varied = drive;
    varied.BrakingOn = dravik::kYes;
    varied.Rh1On = varied.Rh2On = dravik::kYes;
    varied.Rh1 = 2.5f;
    varied.Rh2 = 1.2f;
    varied.th = 3.0f;
    varied.th1 = 3.5f;
    varied.th2 = 4.0f;
    varied.SupplyMode = dravik::SupplyModes::CurrentLimit;
    varied.IaLimit = 80.0f;
    varied.ExcitationMode = dravik::ExcitationModes::StepChange;
    varied.UfStep = 150.0f;
    varied.TfStep = 2.0f;
    varied.LoadMode = dravik::LoadModes::Rectangular;
    varied.RectAmplitude = 20.0f;
    varied.RectFrequency = 0.5f;
    ok &= put(out, "fuzz_drive_file", "varied.ch2", dravik::encodeDriveData(varied));

    // Results files cut from a run of the example drive: a dozen records over
    // the whole run, the first 40 records (under a second, so the time axis is
    // in milliseconds), and the dozen without starting steps.
    dravik::SimulationRun run(drive, polish);
    run.runToEnd();
    dravik::ResultsReader reader(run.resultsPath());
    if (!reader.isOpen() || reader.recordCount() < 100) {
        std::fprintf(stderr, "the example run left no results file\n");
        return 1;
    }
    const int stride = (reader.recordCount() - 3) / 11;
    ok &= put(out, "fuzz_results_charts", "run.ch", resultsExcerpt(reader, 3, stride, 12, true));
    ok &= put(out, "fuzz_results_charts", "start.ch", resultsExcerpt(reader, 3, 1, 40, true));
    ok &= put(out, "fuzz_results_charts", "nosteps.ch", resultsExcerpt(reader, 3, stride, 12, false));

    // Numbers: the first byte chooses the locale (0 C, 1 pl_PL, 2 en_US, 3 de_DE, 6 sv_SE).
    const std::pair<const char *, QByteArray> numbers[] = {
        {"c_decimal", QByteArray("\x00" "1.5", 4)},
        {"pl_negative", QByteArray("\x01" "-12,75")},
        {"pl_exponent", QByteArray("\x01" " 3,4E-05 ")},
        {"pl_period", QByteArray("\x01" "0.001")},
        {"us_overflow", QByteArray("\x02" "1e39")},
        {"de_grouped", QByteArray("\x03" "1.234,5")},
        {"sv_minus", QByteArray("\x06" "\xe2\x88\x92" "0,25")},
    };
    for (const auto &[name, bytes] : numbers)
        ok &= put(out, "fuzz_numbers", QString::fromLatin1(name), bytes);
    return ok ? 0 : 1;
}
