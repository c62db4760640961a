// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The release as users quote it: what `--version` prints and the about boxes
// show must be the number of project(VERSION) in the build.
#include "support/cli_run.h"

#include "common/version.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace testing_support {

inline QString projectVersion()
{
    const QString version = QString::fromLatin1(common::kVersion);
    // A header left unconfigured would carry the placeholder instead.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    return version;
}

// `<tool> --version`: "<name> <version>" on the first line, the licence
// below, nothing on stderr, success; and `--help` names the option.
inline void expectVersionOption(const QString &program, const QString &name)
{
    const CliRun run = runCli(program, {QStringLiteral("--version")}, QString(), environmentWithoutRuntimeFolder());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    const QStringList lines = run.out.split(u'\n');
    EXPECT_EQ(lines.value(0), name + QLatin1Char(' ') + projectVersion());
    EXPECT_TRUE(run.out.contains(QStringLiteral("GNU GPL w wersji 3 lub późniejszej"))) << run.out.toStdString();

    const CliRun help = runCli(program, {QStringLiteral("--help")});
    EXPECT_TRUE(help.out.contains(name + QStringLiteral(" --version"))) << help.out.toStdString();
}

} // namespace testing_support
