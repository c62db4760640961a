// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli --set NAME=VALUE: one motor field changed after --example or
// --motor, checked as the data dialog checks it, run through the real tool.
#include "support/cli_run.h"

#include "velmora/dataentry/motor_fields.h"
#include "velmora/dataentry/motor_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef VELMORA_CLI_PATH

namespace {

using namespace velmora;

const QLocale kPolish(QLocale::Polish, QLocale::Poland);

QStringList words(const char *text) { return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts); }

class FieldSettingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    // The example motor with `change` applied to its fields, as a .ch1 file.
    QString motorFile(const QString &name, const std::function<void(MotorFieldTexts &)> &change) const
    {
        MotorFieldTexts fields = exampleMotorFields(kPolish);
        change(fields);
        const QString file = path(name);
        EXPECT_TRUE(saveMotorFile(file, motorRecordFromFields(fields, kPolish)).ok);
        return file;
    }

    // The spreadsheet tables of `data` (data options), or the run's stderr
    // when it failed.
    QByteArray tables(const QStringList &data, const QString &name) const
    {
        const QString out = path(name);
        const auto run = testing_support::runCli(
            QStringLiteral(VELMORA_CLI_PATH),
            QStringList{"compute"} + data + words("--scenario f --from 30 --to 50 --step 10 --locale pl_PL --export")
                + QStringList{out},
            dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : run.err.toUtf8();
    }
};

// A changed field gives the tables of a motor file holding that value:
// comma or point, several fields, the last of two settings, and a file's
// field changed after the file is read.
TEST_F(FieldSettingTest, AChangedFieldComputesAsAFileHoldingIt)
{
    const struct {
        const char *sets;
        std::function<void(MotorFieldTexts &)> change;
    } cases[] = {
        {"--set Rfe=1200", [](MotorFieldTexts &m) { m.Rfe = QStringLiteral("1200"); }},
        {"--set L1=27,5", [](MotorFieldTexts &m) { m.L1 = QStringLiteral("27,5"); }},
        {"--set L1=27.5", [](MotorFieldTexts &m) { m.L1 = QStringLiteral("27,5"); }},
        {"--set U=400 --set f=60 --set p=3",
         [](MotorFieldTexts &m) {
             m.U = QStringLiteral("400");
             m.f = QStringLiteral("60");
             m.p = QStringLiteral("3");
         }},
        {"--set dPmo=250 --set dPmo=90", [](MotorFieldTexts &m) { m.dPmo = QStringLiteral("90"); }},
    };
    const QByteArray plain = tables({"--example"}, QStringLiteral("plain.xls"));
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sets);
        ++i;
        const QByteArray expected = tables({"--motor", motorFile(QStringLiteral("m%1.ch1").arg(i), c.change)},
                                           QStringLiteral("file%1.xls").arg(i));
        const QByteArray changed = tables(QStringList{"--example"} + words(c.sets), QStringLiteral("set%1.xls").arg(i));
        EXPECT_EQ(changed, expected);
        EXPECT_NE(changed, plain);
    }

    // After --motor: the file's own Rfe stays, its R2 changes.
    const QString file = motorFile(QStringLiteral("base.ch1"), [](MotorFieldTexts &m) { m.Rfe = QStringLiteral("800"); });
    const QString both = motorFile(QStringLiteral("both.ch1"), [](MotorFieldTexts &m) {
        m.Rfe = QStringLiteral("800");
        m.R2 = QStringLiteral("1,25");
    });
    EXPECT_EQ(tables({"--motor", file, "--set", "R2=1,25"}, QStringLiteral("a.xls")),
              tables({"--motor", both}, QStringLiteral("b.xls")));
}

// A name no motor field has, an item that is no NAME=VALUE and a value the
// dialog refuses: exit status 2, the message names what was wrong, and no
// file is written.
TEST_F(FieldSettingTest, RefusalsNameTheFieldAndWriteNothing)
{
    const struct {
        const char *args;
        int status;
        const char *message;
    } cases[] = {
        {"--example --set X=1", 2, "Nieznane pole w opcji --set: \"X\" (dozwolone: U, f, p, R1, L1, R2, L2, Rfe, Lmi, dPmo)."},
        {"--example --set rfe=1000", 2, "Nieznane pole w opcji --set: \"rfe\""},
        {"--example --set U", 2, "Opcja --set wymaga postaci NAZWA=WARTOŚĆ: \"U\"."},
        {"--example --set =400", 2, "Opcja --set wymaga postaci NAZWA=WARTOŚĆ: \"=400\"."},
        {"--example --set U=abc", 2, "Zmienna U musi być typu numerycznego."},
        {"--example --set R1=", 2, "Zmienna R1 musi być typu numerycznego."},
        {"--example --set p=9", 2, "Zmienna p musi zawierać się w przedziale (0 ; 8)"},
        {"--example --set U=400 --set Lmi=-5", 2, "Zmienna Lmi musi zawierać się w przedziale (0 ; 10000)"},
        // The numbers are read as the other options' are: no comma in C.
        {"--example --set L2=30,5 --locale C", 2, "Zmienna L2 musi być typu numerycznego."},
        {"--motor nowhere.ch1 --set Bogus=1", 2, "Nieznane pole w opcji --set: \"Bogus\""},
        {"--example --set", 1, "Opcja --set wymaga wartości."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        const QString out = path(QStringLiteral("refused.xls"));
        // The data options last, so that a --set may lack its value.
        const QStringList args = QStringList{"compute", "--export", out}
                                 + words("--scenario f --from 30 --to 50 --step 10") + words(c.args);
        const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), args, dir.path());
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace

#endif
