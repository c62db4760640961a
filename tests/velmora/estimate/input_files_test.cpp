// SPDX-License-Identifier: GPL-3.0-or-later
// The tests and catalogue files: what they hold, and every refusal naming the
// value and its line.
#include "velmora/estimate/estimate.h"

#include <gtest/gtest.h>

using namespace velmora::estimate;

// Parses a hand-written tests file whose form changes from line to line: three escaped bytes
// before a '#' line, CRLF beside LF, padding around '=', a trailing '#' comment, a blank line, and
// decimal commas beside points. All of these must give the same values a plain file would.
TEST(EstimateInputFiles, TestsFileWithCommentsCommasAndANoLoadSeries)
{
    const QByteArray text = "\xEF\xBB\xBF# Silnik 11 kW, zapisany Notatnikiem\n"
                            "U = 400\r\n"
                            "f=50\n"
                            "  p = 2   # dwie pary\n"
                            "polaczenie = d\n"
                            "Rdc = 0,9\n"
                            "\n"
                            "U0 = 400\nI0 = 5,2\nP0 = 520.5\n"
                            "U0 = 300\nI0 = 3,8\nP0 = 350\n"
                            "Uz = 90\nIz = 22\nPz = 1,2e3\n"
                            "klasa = W\n";
    const auto parsed = parseTests(text);
    // The streamed message is evaluated only when the assertion fails, so std::get<InputError> is
    // reached only when the parse returned an error, and then it prints that error's text.
    ASSERT_TRUE(std::holds_alternative<LabTests>(parsed)) << std::get<InputError>(parsed).message.toStdString();
    const LabTests &t = std::get<LabTests>(parsed);
    EXPECT_EQ(t.U, 400);
    EXPECT_EQ(t.p, 2);
    EXPECT_EQ(t.connection, Connection::Delta);
    EXPECT_DOUBLE_EQ(t.Rdc, 0.9);
    // Each complete U0, I0, P0 triple adds one no-load point in file order, so the 400 V series is
    // entry 0 and the 300 V series is entry 1.
    ASSERT_EQ(t.noLoad.size(), 2u);
    EXPECT_DOUBLE_EQ(t.noLoad[0].P0, 520.5);
    EXPECT_DOUBLE_EQ(t.noLoad[1].U0, 300);
    EXPECT_DOUBLE_EQ(t.noLoad[1].I0, 3.8);
    // "1,2e3" reads as 1.2 × 10³ = 1200, so the decimal comma also works inside exponent notation.
    EXPECT_DOUBLE_EQ(t.Pz, 1200);
    EXPECT_EQ(t.fz, 50);  // not given: the rated frequency
    EXPECT_FALSE(t.dPmo.has_value());
    EXPECT_EQ(t.designClass, DesignClass::Wound);
}

TEST(EstimateInputFiles, CatalogueFileWithAndWithoutItsOptionalFigures)
{
    const QByteArray required = "Pn = 11\nUn = 400\nIn = 21,5\nfn = 50\nnn = 1460\neta = 89,5\ncosfi = 0,83\n"
                                "Mk/Mn = 2,8\npolaczenie = Y\nklasa = C\n";
    const auto plain = parseCatalogue(required);
    ASSERT_TRUE(std::holds_alternative<Catalogue>(plain)) << std::get<InputError>(plain).message.toStdString();
    const Catalogue &k = std::get<Catalogue>(plain);
    EXPECT_DOUBLE_EQ(k.Pn, 11);  // kW as the catalogue gives it
    EXPECT_DOUBLE_EQ(k.eta, 89.5);
    EXPECT_DOUBLE_EQ(k.MkMn, 2.8);
    EXPECT_EQ(k.designClass, DesignClass::C);
    EXPECT_EQ(k.connection, Connection::Star);
    // The three optional catalogue figures test false while absent, so one check covers all of
    // them.
    EXPECT_FALSE(k.MrMn || k.IrIn || k.dPmo);

    const auto full = parseCatalogue(required + "Mr/Mn = 2,3\nIr/In = 7\ndPmo = 120\n");
    ASSERT_TRUE(std::holds_alternative<Catalogue>(full));
    const Catalogue &f = std::get<Catalogue>(full);
    EXPECT_EQ(f.MrMn, 2.3);
    EXPECT_EQ(f.IrIn, 7);
    EXPECT_EQ(f.dPmo, 120);
}

TEST(EstimateInputFiles, DamagedOrMissingValuesAreNamedWithTheirLine)
{
    // With one name per line, each line number is fixed: U is 1, Rdc 5, Uz 9, Iz 10 and klasa 12.
    // In the catalogue, Pn is 1 and klasa 10, so lines added after klasa start at 11.
    const QByteArray tests = "U = 400\nf = 50\np = 2\npolaczenie = Y\nRdc = 0,9\nU0 = 400\nI0 = 5,2\nP0 = 520\n"
                             "Uz = 90\nIz = 22\nPz = 1200\nklasa = B\n";
    const QByteArray catalogue = "Pn = 11\nUn = 400\nIn = 21,5\nfn = 50\nnn = 1460\neta = 89,5\ncosfi = 0,83\n"
                                 "Mk/Mn = 2,8\npolaczenie = Y\nklasa = B\n";
    ASSERT_TRUE(std::holds_alternative<LabTests>(parseTests(tests)));
    ASSERT_TRUE(std::holds_alternative<Catalogue>(parseCatalogue(catalogue)));

    // Each case replaces one line of a good file (or removes it: an empty
    // replacement) and expects the refusal at that line naming the value.
    struct Case {
        bool catalogue;
        const char *name;    // the line "name = ..." that is changed
        const char *line;    // what stands there instead
        int expectedLine;    // 0: missing, no line number
        const char *named;   // the message holds this
    };
    const Case cases[] = {
        {false, "Rdc", "Rdc = 0,9,1", 5, "Rdc"},
        {false, "Rdc", "Rdc = abc", 5, "abc"},
        {false, "Rdc", "Rdc = -1", 5, "Rdc"},
        {false, "Rdc", "Rdc =", 5, "Rdc"},
        {false, "Rdc", "", 0, "Rdc"},
        {false, "U", "U = 4OO", 1, "U"},
        {false, "f", "", 0, "f"},
        {false, "p", "p = 2,5", 3, "p"},
        {false, "p", "p = 9", 3, "p"},
        {false, "polaczenie", "polaczenie = X", 4, "polaczenie"},
        {false, "polaczenie", "", 0, "polaczenie"},
        {false, "U0", "", 0, "U0"},
        {false, "I0", "I0 = 0", 7, "I0"},
        {false, "P0", "P0 = 520 W", 8, "P0"},
        {false, "Uz", "", 0, "Uz"},
        {false, "Iz", "Iz = 2;2", 10, "Iz"},
        {false, "Pz", "Pz 1200", 11, "="},
        {false, "klasa", "klasa = E", 12, "klasa"},
        {false, "klasa", "Klasa = B\nklasa = B", 13, "klasa"},
        {false, "Uz", "Uz = 90\nfz = 0", 10, "fz"},
        {false, "Uz", "Uz = 90\ndPmo = -5", 10, "dPmo"},
        {false, "Uz", "Uz = 90\nU1 = 5", 10, "U1"},
        {false, "Uz", "Uz = 90\nU0 = 300\nI0 = 3,8", 10, "P0"},
        {true, "Pn", "Pn = 11 kW", 1, "Pn"},
        {true, "In", "", 0, "In"},
        {true, "nn", "nn = 1.460,5", 5, "nn"},
        {true, "eta", "eta = 0", 6, "eta"},
        {true, "eta", "eta = 100", 6, "eta"},
        {true, "cosfi", "cosfi = 1,2", 7, "cosfi"},
        {true, "Mk/Mn", "Mk/Mn = 0,9", 8, "Mk/Mn"},
        {true, "Mk/Mn", "", 0, "Mk/Mn"},
        {true, "klasa", "klasa = B\nIr/In = 1", 11, "Ir/In"},
        {true, "klasa", "klasa = B\nMr/Mn = x", 11, "Mr/Mn"},
        {true, "klasa", "klasa = B\nPn = 15", 11, "Pn"},
        {true, "polaczenie", "polaczenie = gwiazda", 9, "polaczenie"},
    };
    for (const Case &tc : cases) {
        // Splitting on '\n' keeps the empty piece after the final newline, so the join rebuilds
        // the file unchanged apart from the replaced line.
        QList<QByteArray> lines = (tc.catalogue ? catalogue : tests).split('\n');
        // Matching the name followed by " =" keeps "U" from catching "U0 = ..." or "Uz = ...". An
        // empty replacement leaves a blank line, which the parser skips, so that value is simply
        // missing.
        for (QByteArray &line : lines)
            if (line.startsWith(QByteArray(tc.name) + " ="))
                line = tc.line;
        const QByteArray text = lines.join('\n');
        // If the altered file still parses, std::get throws std::bad_variant_access and that case
        // fails.
        const InputError error = tc.catalogue ? std::get<InputError>(parseCatalogue(text))
                                              : std::get<InputError>(parseTests(text));
        const std::string what = std::string(tc.line) + " -> " + error.message.toStdString();
        EXPECT_EQ(error.line, tc.expectedLine) << what;
        if (tc.expectedLine > 0)
            EXPECT_TRUE(error.message.startsWith(QStringLiteral("wiersz %1: ").arg(tc.expectedLine))) << what;
        else
            EXPECT_FALSE(error.message.startsWith(QStringLiteral("wiersz"))) << what;
        // The message must also contain the offending name or text: "abc" for "Rdc = abc", and "="
        // for "Pz 1200".
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(tc.named))) << what;
    }
}
