// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/program_texts.h"

#include "common/version.h"

namespace dravik::texts {

// Each entry is one line of the title, so a caller can lay the program name and its subtitle out
// on separate lines.
QStringList titleLines()
{
    return {QStringLiteral("Dravik"), QStringLiteral("Stany przejściowe napędu z silnikiem prądu stałego")};
}

QString splashDescription()
{
    // Each paragraph starts with four spaces as its first-line indent and holds no line breaks.
    // Wrapping is left to whatever shows the text.
    const QStringList paragraphs{
        QStringLiteral("    Program umożliwia symulacje stanów przejściowych (nieustalonych),"
                       " przy rozruchu i hamowaniu układu napędowego"
                       " z wykorzystaniem silnikiem prądu stałego,"
                       " w różnych warunkach pracy z zadanym modelem"
                       " topologicznym układu elektromaszynowego."),
        QStringLiteral("    W skład części elektrycznej wchodzi źródło napięcia lub prądu,"
                       " rezystory ograniczające prąd przy rozruchu i hamowaniu,"
                       " łączniki oraz Dravik"
                       " wraz z obciążeniem - źródłem momentu oporowego."),
        QStringLiteral("    Zadaniem użytkownika jest wprowadzenie danych"
                       " znamionowych badanej maszyny, określenie momentu obciążenia, wzbudzenia maszyny,"
                       " wartości rezystancji,"
                       " sterowania łącznikami a także wybór sposobu zasilania maszyny."),
        QStringLiteral("    Dzięki zastosowaniu metody predyktor - korektor"
                       " program automatycznie dobiera krok całkowania,"
                       " użytkownik wprowadza tylko czas końcowy obliczeń."),
        QStringLiteral("    Wszystkie przebiegi zapisywane są na dysku w pliku"
                       " o nazwie ustalonej przez użytkownika,"
                       " przez co odtworzenie wyników symulacji jest możliwe w każdej chwili."),
    };
    // Joining with "\n\n" puts one empty line between each pair of the five paragraphs, with none
    // before the first or after the last.
    return paragraphs.join(QStringLiteral("\n\n"));
}

QStringList aboutLines()
{
    // This is the same wording as splashDescription, already broken into fixed lines. An entry
    // starting with four spaces opens a paragraph; the others continue it, and no empty entries
    // separate paragraphs. The two literals are independent, so a change to the wording must be
    // made in both places.
    return {
        QStringLiteral("    Program umożliwia symulacje stanów przejściowych (nieustalonych),"),
        QStringLiteral("przy rozruchu i hamowaniu układu napędowego, z wykorzystaniem"),
        QStringLiteral("silnika prądu stałego, w różnych warunkach pracy,"),
        QStringLiteral("z zadanym modelem topologicznym układu elektromaszynowego."),
        QStringLiteral("    W skład części elektrycznej wchodzi źródło napięcia lub prądu,"),
        QStringLiteral("rezystory ograniczające prąd przy rozruchu i hamowaniu, łączniki oraz"),
        QStringLiteral("Dravik wraz z obciążeniem - źródłem momentu oporowego."),
        QStringLiteral("    Zadaniem użytkownika jest wprowadzenie danych znamionowych badanej"),
        QStringLiteral("maszyny, określenie momentu obciążenia, wzbudzenia maszyny, wartości"),
        QStringLiteral("rezystancji, sterowania łącznikami a także wybór sposobu zasilania maszyny."),
        QStringLiteral("    Dzięki zastosowaniu metody predyktor - korektor  program automatycznie "),
        QStringLiteral("dobiera krok całkowania, użytkownik wprowadza tylko czas końcowy obliczeń."),
        QStringLiteral("    Wszystkie przebiegi zapisywane są na dysku w pliku o nazwie ustalonej"),
        QStringLiteral("przez użytkownika, przez co odtworzenie wyników symulacji jest możliwe"),
        QStringLiteral("w każdej chwili."),
    };
}

// Taking the first of creditLines keeps the splash credit identical to the about box's first
// credit line. constFirst needs a non-empty list, which the four-entry list below always is.
QString creditLine() { return creditLines().constFirst(); }

QStringList creditLines()
{
    // The last entry appends common::kVersion, read as Latin-1, after "Wersja ". A version changed
    // in common/version.h shows up here without touching this file.
    return {QStringLiteral("Opracowanie: zespół programu Dravik"),
            QStringLiteral("Program dla studentów, nauczycieli i inżynierów"),
            QStringLiteral("zajmujących się maszynami elektrycznymi."),
            QStringLiteral("Wersja ") + QLatin1String(common::kVersion)};
}

} // namespace dravik::texts
