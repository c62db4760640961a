// The option reader both command-line tools share.
#include "common/cli/options.h"

#include <gtest/gtest.h>

using common::cli::Options;
using common::cli::readOptions;

namespace {

// Splits a command line on blanks and drops empty pieces. No test word can hold a blank, and
// repeated blanks between words change nothing.
QStringList words(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Only these three take no value. readOptions takes the next word as the value of any other dashed
// word, as the "--name -h" case shows.
const QStringList kFlags = {QStringLiteral("--example"), QStringLiteral("--help"), QStringLiteral("-h")};

} // namespace

TEST(CliOptions, ValuesAreTakenAsTheyStandAndFaultsAreNamed)
{
    // Each row gives the expected values and flags as one sorted, blank-joined string, so the
    // order the reader stores them in does not matter. An empty error means no fault.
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
        // Rebuilds "name=value" pairs from the map and sorts them so they compare with the row's
        // sorted text.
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
    // "--alpha" is named even though "--zeta" comes first on the line: the first unknown is chosen
    // by name, not by position. When every option is known the result is nullopt.
    EXPECT_EQ(common::cli::unknownOption(options, words("--kind --example")), QStringLiteral("--alpha"));
    EXPECT_EQ(common::cli::unknownOption(options, words("--kind --example --alpha --zeta")), std::nullopt);
    EXPECT_EQ(options.value(QStringLiteral("--kind")), QStringLiteral("3"));
    // value() gives nullopt for an option that was never given, rather than an empty string.
    EXPECT_EQ(options.value(QStringLiteral("--size")), std::nullopt);
}
