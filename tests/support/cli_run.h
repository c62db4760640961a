// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a command-line tool to its end for a test: exit code and both outputs.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testing_support {

// The words of a command line written as one string, split at blanks.
inline QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

struct CliRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// The test's environment without a runtime folder (and without the offscreen
// platform the tests choose): what a bare terminal session may give a tool.
inline QProcessEnvironment environmentWithoutRuntimeFolder()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

// The test's environment with QT_QPA_PLATFORM set to `platform` (an empty
// value included) and no display to connect to.
inline QProcessEnvironment environmentWithPlatformWithoutDisplay(const QString &platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return environment;
}

#ifdef VD_READ_FAILURE_LIBRARY
// The test's environment with the reads of the file named `fileName` failing
// with EIO from byte `after` on (support/read_failure.cpp).
inline QProcessEnvironment environmentWithReadFailure(const QString &fileName, qint64 after)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VD_READ_FAILURE_LIBRARY));
    environment.insert(QStringLiteral("VD_FAIL_READ_FILE"), fileName);
    environment.insert(QStringLiteral("VD_FAIL_READ_AFTER"), QString::number(after));
    // An instrumented tool wants its sanitizer first among the libraries.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    return environment;
}
#endif

// The run of a started tool: waits for its end (a minute at most) and takes
// its status and both outputs.
inline CliRun finishedRun(QProcess &cli)
{
    CliRun run;
    run.finished = cli.waitForFinished(60000);
    run.exitCode = cli.exitCode();
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

// `environment` defaults to the test's own.
inline CliRun runCli(const QString &program, const QStringList &args, const QString &workDir = QString(),
                     const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess cli;
    cli.setProcessEnvironment(environment);
    if (!workDir.isEmpty())
        cli.setWorkingDirectory(workDir);
    cli.start(program, args);
    return finishedRun(cli);
}

// As runCli, with the standard output going to the file `outputFile` (such
// as /dev/full) and only the standard error read.
inline CliRun runCliWithOutputTo(const QString &outputFile, const QString &program, const QStringList &args,
                                 const QString &workDir = QString())
{
    QProcess cli;
    if (!workDir.isEmpty())
        cli.setWorkingDirectory(workDir);
    cli.setStandardOutputFile(outputFile);
    cli.start(program, args);
    CliRun run;
    run.finished = cli.waitForFinished(60000);
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

} // namespace testing_support
