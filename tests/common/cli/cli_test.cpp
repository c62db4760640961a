// SPDX-License-Identifier: GPL-3.0-or-later
// The option reader, the argument decoding, the locale option, the command
// table and the output both command-line tools share.
#include "common/cli/arguments.h"
#include "common/cli/command_table.h"
#include "common/cli/locale_option.h"
#include "common/cli/options.h"
#include "common/cli/output.h"
#include "support/cli_run.h"

#include <cstdio>
#include <vector>
#include <sys/stat.h>

#include <gtest/gtest.h>

using common::cli::Options;
using common::cli::readOptions;

namespace {

using testing_support::words;

const QStringList kFlags = {QStringLiteral("--example"), QStringLiteral("--help"), QStringLiteral("-h")};

} // namespace

TEST(CliOptions, ValuesAreTakenAsTheyStandAndFaultsAreNamed)
{
    const struct {
        const char *args;
        const char *values;  // "name=value" pairs, sorted
        const char *flags;   // sorted
        const char *error;
    } cases[] = {
        {"--example --name Próba --from -100", "--from=-100 --name=Próba", "--example", ""},
        // A value that looks like an option is the option's value.
        {"--name -h --output --help", "--name=-h --output=--help", "", ""},
        {"--name A --name B", "--name=A", "", "Opcja --name podana więcej niż raz."},
        {"--example --example", "", "--example", "Opcja --example podana więcej niż raz."},
        {"--data", "", "", "Opcja --data wymaga wartości."},
        {"plik.ch2 --data a.ch2", "--data=a.ch2", "", "Nieoczekiwany argument: plik.ch2"},
        // The first fault is the one named; the flags after it are still read.
        {"--name A --name B --size 1x1 --help", "--name=A --size=1x1", "--help", "Opcja --name podana więcej niż raz."},
        {"--x 1 --x 2 --y", "--x=1", "", "Opcja --x podana więcej niż raz."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        const Options options = readOptions(words(c.args), kFlags);
        QStringList values;
        for (auto it = options.values.cbegin(); it != options.values.cend(); ++it)
            values << it.key() + QLatin1Char('=') + it.value();
        values.sort();
        QStringList flags(options.flags.cbegin(), options.flags.cend());
        flags.sort();
        EXPECT_EQ(values.join(QLatin1Char(' ')), QString::fromUtf8(c.values));
        EXPECT_EQ(flags.join(QLatin1Char(' ')), QString::fromUtf8(c.flags));
        EXPECT_EQ(options.error, QString::fromUtf8(c.error));
    }
}

TEST(CliOptions, WithTheKnownOptionsGivenAnUnknownOneIsNamedWhateverFollows)
{
    const QStringList valued = words("--from --to --name");
    const struct {
        const char *args;
        const char *values;
        const char *flags;
        const char *error;
    } cases[] = {
        {"--bogus", "", "", "Nieznana opcja: --bogus"},
        {"--from 1 --bogus", "--from=1", "", "Nieznana opcja: --bogus"},
        // The unknown option takes no value: what follows is read on its own.
        {"--bogus --from 1 --help", "--from=1", "--help", "Nieznana opcja: --bogus"},
        {"--bogus 5 --to 2", "--to=2", "", "Nieznana opcja: --bogus"},
        // As a value it is a value.
        {"--name --bogus", "--name=--bogus", "", ""},
        {"--to", "", "", "Opcja --to wymaga wartości."},
        {"--help --example --help", "", "--example --help", "Opcja --help podana więcej niż raz."},
        {"--from 1 --to 2 --from 3", "--from=1 --to=2", "", "Opcja --from podana więcej niż raz."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        const Options options = readOptions(words(c.args), kFlags, valued);
        QStringList values;
        for (auto it = options.values.cbegin(); it != options.values.cend(); ++it)
            values << it.key() + QLatin1Char('=') + it.value();
        values.sort();
        QStringList flags(options.flags.cbegin(), options.flags.cend());
        flags.sort();
        EXPECT_EQ(values.join(QLatin1Char(' ')), QString::fromUtf8(c.values));
        EXPECT_EQ(flags.join(QLatin1Char(' ')), QString::fromUtf8(c.flags));
        EXPECT_EQ(options.error, QString::fromUtf8(c.error));
    }
}

TEST(CliOptions, UnknownOptionIsTheFirstByName)
{
    const Options options = readOptions(words("--zeta 1 --example --alpha 2 --kind 3"), kFlags);
    EXPECT_EQ(common::cli::unknownOption(options, words("--kind --example")), QStringLiteral("--alpha"));
    EXPECT_EQ(common::cli::unknownOption(options, words("--kind --example --alpha --zeta")), std::nullopt);
    EXPECT_EQ(options.value(QStringLiteral("--kind")), QStringLiteral("3"));
    EXPECT_EQ(options.value(QStringLiteral("--size")), std::nullopt);
}

// Both tools write through these: the bytes are UTF-8 under any C library
// locale, a line gets exactly one newline, and nothing waits in a buffer.
TEST(CliOutput, TextsAreWrittenAsUtf8AndFlushed)
{
    std::FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    common::cli::print(file, QStringLiteral("Zapisano łódź: "));
    common::cli::printLine(file, QStringLiteral(" Plik wyników %1").arg(QStringLiteral("ą.ch")));
    common::cli::printLine(file, QString());
    const long size = std::ftell(file);
    struct stat written {};
    ASSERT_EQ(fstat(fileno(file), &written), 0);
    EXPECT_EQ(written.st_size, size);  // nothing left in the stream's buffer
    std::rewind(file);
    QByteArray bytes(size, '\0');
    ASSERT_EQ(std::fread(bytes.data(), 1, size_t(size), file), size_t(size));
    std::fclose(file);
    EXPECT_EQ(bytes, QByteArray("Zapisano \xc5\x82\xc3\xb3" "d\xc5\xba:  Plik wynik\xc3\xb3" "w \xc4\x85.ch\n\n"));
}

TEST(CliOutput, MessagesOfTheWindowsBecomeTerminalLines)
{
    // One leading blank off each line, whatever ends the lines.
    const struct {
        const char *message;
        const char *terminal;
    } cases[] = {
        {" Jedna linia", "Jedna linia"},
        {" Pierwsza\r Druga", "Pierwsza\nDruga"},
        {" Pierwsza\r\n Druga", "Pierwsza\nDruga"},
        {" Pierwsza\n Druga", "Pierwsza\nDruga"},
        {"  Dwie spacje\r\r", " Dwie spacje\n\n"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(common::cli::messageForTerminal(QString::fromUtf8(c.message)), QString::fromUtf8(c.terminal));
    }
}

// Text arguments, Polish letters in UTF-8 included, are taken as they are.
// The first argument that is not text in the system's encoding is refused,
// its bad bytes shown as \xHH next to its good letters, with its option.
TEST(CliArguments, BytesThatAreNotTextAreRefusedAndShown)
{
    const char *good[] = {"velmora-cli", "chart", "--output", "wykres_łódź.png"};
    const common::cli::Arguments taken = common::cli::decodeArguments(4, good);
    EXPECT_EQ(taken.words, QStringList({"chart", "--output", QString::fromUtf8("wykres_łódź.png")}));
    EXPECT_EQ(taken.error, QString());

    const struct {
        std::vector<const char *> argv;
        const char *shown;
    } cases[] = {
        {{"x", "csv", "--output", "wyniki_\xb3.csv", "--results", "\xb3.ch"}, "„wyniki_\\xB3.csv” (opcja --output)"},
        {{"x", "chart", "--results", "\xc5\x82\xb3\xc5\x82.ch"}, "„ł\\xB3ł.ch” (opcja --results)"},
        {{"x", "\xe6\x97"}, "„\\xE6\\x97”"},  // a sequence cut short
    };
    for (const auto &c : cases) {
        const common::cli::Arguments refused =
            common::cli::decodeArguments(int(c.argv.size()), c.argv.data());
        EXPECT_EQ(refused.words.size(), qsizetype(c.argv.size() - 1));
        EXPECT_TRUE(refused.error.contains(QString::fromUtf8(c.shown))) << refused.error.toStdString();
        EXPECT_TRUE(refused.error.contains(QStringLiteral("ISO-8859-2"))) << refused.error.toStdString();
    }
}

TEST(CliLocale, NamesQtKnowsAndCInEitherCase)
{
    const struct {
        const char *name;
        bool known;
        QLocale::Language language;
    } cases[] = {
        {"pl_PL", true, QLocale::Polish}, {"en_US", true, QLocale::English}, {"C", true, QLocale::C},
        {"c", true, QLocale::C},          {"POSIX", true, QLocale::C},       {"posix", true, QLocale::C},
        {"", false, QLocale::C},          {"xx_QQ", false, QLocale::C},      {"Polski", false, QLocale::C},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto locale = common::cli::localeOption(QString::fromUtf8(c.name));
        ASSERT_EQ(locale.has_value(), c.known);
        if (locale)
            EXPECT_EQ(locale->language(), c.language);
    }
    EXPECT_EQ(common::cli::localeOption(std::nullopt), QLocale::system());
}

TEST(CliCommandTable, RunsTheNamedCommandWithTheArgumentsAfterItsNameAndAnswersTheRest)
{
    QString ran;
    QStringList given;
    const auto command = [&](const char *name, int status) {
        return [&, name, status](const QStringList &args) {
            ran = QString::fromLatin1(name);
            given = args;
            return common::cli::Result(status);
        };
    };
    common::cli::CommandTable table;
    table.program = QStringLiteral("proba-cli");
    table.intro = QStringLiteral("proba-cli - próba\n\n");
    table.commands = {
        {QStringLiteral("licz"), QStringLiteral("  proba-cli licz DANE\n"), command("licz", 2)},
        {QStringLiteral("rysuj"), QStringLiteral("  proba-cli rysuj DANE\n             [--size N]\n"), command("rysuj", 0)},
    };
    table.usageTail = QStringLiteral("  proba-cli --help\n\n");
    table.details = QStringLiteral("Kody wyjścia: 0, 1, 2.\n");
    table.asksForHelp = [](const QStringList &args) { return args.contains(QStringLiteral("--help")); };
    table.unknownCommand = [](const QString &name) { return QStringLiteral("Nieznane polecenie: %1\n").arg(name); };

    // The usage lines in the table's order between the intro and the rest.
    EXPECT_EQ(table.help(), QStringLiteral("proba-cli - próba\n\nUżycie:\n  proba-cli licz DANE\n  proba-cli rysuj DANE\n"
                                           "             [--size N]\n  proba-cli --help\n\nKody wyjścia: 0, 1, 2.\n"));
    const struct {
        const char *args;
        int status;
        const char *ran;    // the command run, "" for none
        const char *given;  // the arguments it was given
    } cases[] = {
        {"licz --from -1 --name licz", 2, "licz", "--from -1 --name licz"},
        {"rysuj", 0, "rysuj", ""},
        {"", 1, "", ""},                   // the help on stderr
        {"--version", 0, "", ""},
        {"--help", 0, "", ""},
        {"-h", 0, "", ""},
        {"help", 0, "", ""},
        {"licz --example --help", 0, "", ""},  // a help flag among a command's options
        {"Licz", 1, "", ""},                   // names are exact
        {"drukuj licz", 1, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        ran.clear();
        given.clear();
        EXPECT_EQ(common::cli::runCommandLine(table, words(c.args)).exitStatus(), c.status);
        EXPECT_EQ(ran, QString::fromUtf8(c.ran));
        EXPECT_EQ(given, words(c.given));
    }
}
