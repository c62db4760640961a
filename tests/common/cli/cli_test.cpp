// SPDX-License-Identifier: GPL-3.0-or-later
// The option reader both command-line tools share.
#include "common/cli/options.h"
#include "common/cli/output.h"

#include <cstdio>
#include <sys/stat.h>

#include <gtest/gtest.h>

using common::cli::Options;
using common::cli::readOptions;

namespace {

QStringList words(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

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
        {"--example --example", "", "--example", ""},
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
