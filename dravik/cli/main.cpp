// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli: the engine of Dravik without windows, as the table of the
// subcommands of commands.h.
#include "dravik/cli/commands.h"

#include "common/cli/arguments.h"
#include "common/cli/command_table.h"
#include "common/cli/offscreen_platform.h"
#include "common/cli/options.h"
#include "common/cli/runtime_dir_notice.h"
#include "common/records/files.h"

#include <QGuiApplication>

namespace {

using common::cli::Command;

// What the help says after the usage lines: each command's options.
const char kDetails[] =
    "simulate  Symulacja stanu nieustalonego napędu, jak po \"OK\" w oknie danych.\n"
    "  --example          dane przykładowe (\"Dane przykładowe\")\n"
    "  --data PLIK.ch2    dane napędu z pliku .ch2; sprawdzane jak w oknie danych\n"
    "                     (błąd danych: komunikat i kod wyjścia 2)\n"
    "  --set NAZWA=WARTOŚĆ  zmienia jedno pole danych po --example albo --data;\n"
    "                     NAZWA jak w pliku .ch2 (Pn Uan Ian Pfn Ufn Ra Laa nn Jn A\n"
    "                     Ian0 nn0 Toff Eps U1 U2 T IaLimit Rd1..Rd4 td1..td4 LoadA\n"
    "                     LoadB LoadX LoadC LoadF ImaxIndex IminIndex BrakingOn\n"
    "                     LoadMode LoadConstOn LoadPowerOn LoadSineOn Rd1On..Rd4On\n"
    "                     Rh1On..Rh3On Rh1..Rh3 th1..th3 th SupplyMode ExcitationMode\n"
    "                     UfStep TfStep RectAmplitude RectFrequency), w jednostkach\n"
    "                     pliku (Pn w W, Laa w H; flagi -1 albo 0); można powtarzać;\n"
    "                     zmienione dane sprawdzane jak w oknie danych (kod 2)\n"
    "  --name NAZWA       nazwa pliku wyników bez rozszerzenia (domyślnie \"Symulacja\");\n"
    "                     zostają tylko litery A-Z bez Q i V, Ą Ć Ł Ó Ś Ź Ż, cyfry,\n"
    "                     spacje i \"-\", najwyżej 32 znaki\n"
    "  --folder KATALOG   katalog pliku wyników (domyślnie katalog bieżący)\n"
    "  --locale NAZWA     ustawienia regionalne liczb w danych, np. pl_PL (domyślnie systemowe)\n"
    "  Zapisuje KATALOG/NAZWA.ch i wypisuje krok całkowania h, liczbę kroków N,\n"
    "  co który krok jest zapisany (d), liczbę ponownych startów i liczbę rekordów.\n"
    "\n"
    "chart     Wykres z pliku wyników, taki jak w oknie wykresów.\n"
    "  --results PLIK.ch  plik wyników symulacji\n"
    "  --kind 1..5        1 charakterystyka dynamiczna Te = f(Omega)\n"
    "                     2 charakterystyki w funkcji czasu\n"
    "                     3 moce wydzielane na rezystorach rozruchowych (tylko dla\n"
    "                       rozruchu z rezystorami rozruchowymi)\n"
    "                     4 rozruch przedstawiony na ch-ce Omega = f(Te)\n"
    "                     5 moc mechaniczna, elektryczna, sprawność\n"
    "  --curves LISTA     przebiegi wykresu 2, rozdzielone przecinkami, spośród\n"
    "                     omega,ia,te,tload,uzasil,if,ea (domyślnie omega,ia,tload)\n"
    "  --compare PLIK.ch  tylko wykres 2: drugi plik wyników, rysowany liniami\n"
    "                     przerywanymi w tych samych kolorach i wspólnej skali\n"
    "  --measured PLIK.csv  wykresy 1, 2, 4 i 5: punkty zmierzone (np. oscylogram)\n"
    "                     naniesione znacznikami; plik CSV z nagłówkiem jak z\n"
    "                     polecenia csv: t i przebiegi wykresu 2 spośród ia, omega,\n"
    "                     u, Te, TL, if, Ea; omega i Te dla wykresów 1 i 4; t, u,\n"
    "                     ia, Te i omega dla wykresu 5; separator ; , albo tabulator\n"
    "  --size SZERxWYS    rozmiar okna w pikselach przy 96 dpi (domyślnie 1024x768)\n"
    "  --locale NAZWA     ustawienia regionalne liczb na wykresie (domyślnie systemowe)\n"
    "  --output PLIK      obraz wynikowy; rodzaj według rozszerzenia: .png, .svg, .pdf\n"
    "\n"
    "design    Dobór liczby stopni i rezystancji rozruchowych.\n"
    "  --example | --data PLIK.ch2   dane napędu, jak przy simulate\n"
    "  --set NAZWA=WARTOŚĆ  zmiana pola danych, jak przy simulate\n"
    "  --imin 1..3        Imin: 1 = 1,3 Ian, 2 = 1,2 Ian, 3 = 1,1 Ian (domyślnie z danych)\n"
    "  --imax 1..6        Imax: 1 = 2,6 Ian, 2 = 2,4, 3 = 2,2, 4 = 2,0, 5 = 1,8, 6 = 1,6 Ian\n"
    "                     (domyślnie z danych)\n"
    "  --locale NAZWA     ustawienia regionalne liczb (domyślnie systemowe)\n"
    "  --output PLIK.ch2  zapisuje dane napędu z dobranymi rezystancjami i czasami\n"
    "                     załączeń td1..td4, jak \"Wprowadź w/w wartości rezystancji\"\n"
    "  Wypisuje nagłówek i wiersze wyniku okna doboru.\n"
    "\n"
    "csv       Rekordy danych pliku wyników jako tekst rozdzielany przecinkami.\n"
    "  --results PLIK.ch  plik wyników symulacji\n"
    "  --output PLIK.csv  plik wynikowy; pierwszy wiersz: t,ia,omega,u,Te,TL,if,Ea\n"
    "                     (kropka dziesiętna, jednostki: s, A, rad/s, V, Nm, Nm, A, V)\n"
    "\n"
    "Kod wyjścia: 0 gotowe, 2 odrzucone dane lub zły plik, 1 inne błędy.\n";

// runCommandLine dispatches on this table. Each Command pairs a command name with its usage lines
// and the function that runs it.
common::cli::CommandTable commandTable()
{
    common::cli::CommandTable table;
    table.program = QStringLiteral("dravik-cli");
    // The usage strings pad each command name, so the options of all four commands start in the
    // same column.
    table.commands = {
        Command{QStringLiteral("simulate"),
                QStringLiteral("  dravik-cli simulate (--example | --data PLIK.ch2) [--set NAZWA=WARTOŚĆ]...\n"
                               "                      [--name NAZWA] [--folder KATALOG] [--locale NAZWA]\n"),
                dravik::cli::runSimulate},
        Command{QStringLiteral("chart"),
                QStringLiteral("  dravik-cli chart    --results PLIK.ch --kind 1..5 [--curves LISTA] [--compare PLIK.ch]\n"
                               "                      [--measured PLIK.csv] [--size SZERxWYS] [--locale NAZWA] --output "
                               "PLIK.png|PLIK.svg|PLIK.pdf\n"),
                dravik::cli::runChart},
        Command{QStringLiteral("design"),
                QStringLiteral("  dravik-cli design   (--example | --data PLIK.ch2) [--set NAZWA=WARTOŚĆ]...\n"
                               "                      [--imin 1..3] [--imax 1..6] [--locale NAZWA] [--output PLIK.ch2]\n"),
                dravik::cli::runDesign},
        Command{QStringLiteral("csv"), QStringLiteral("  dravik-cli csv      --results PLIK.ch --output PLIK.csv\n"),
                dravik::cli::runCsv},
    };
    // The tail ends with an empty line, separating it from the text that follows it.
    table.usageTail = QStringLiteral("  dravik-cli --help   (albo: dravik-cli POLECENIE --help)\n"
                                     "  dravik-cli --version\n"
                                     "\n");
    // kDetails holds Polish letters as UTF-8, so it is decoded with fromUtf8.
    table.details = QString::fromUtf8(kDetails);
    // "--help" or "-h" among the options; the value of an option ("--name -h")
    // is that option's value.
    table.asksForHelp = [](const QStringList &args) {
        const common::cli::Options options = common::cli::readOptions(
            args, {QStringLiteral("--example"), QStringLiteral("--help"), QStringLiteral("-h")});
        return options.flags.contains(QStringLiteral("--help")) || options.flags.contains(QStringLiteral("-h"));
    };
    // table.help() is called once, when the lambda is created, after the program name, commands,
    // usage tail and details are all set. Moving this assignment earlier would capture an
    // incomplete help text.
    table.unknownCommand = [help = table.help()](const QString &name) {
        return QStringLiteral("Nieznane polecenie: %1\n\n").arg(name) + help;
    };
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    // Before any thread or file: a write cut short by a signal leaves no temporary.
    common::records::installWriteGuards();
    // The platform is fixed when QGuiApplication is constructed, so this call must come first. It
    // lets the chart command draw without a display.
    common::cli::useOffscreenPlatform();
    common::cli::dropRuntimeDirNotice();
    // The chart command needs this QGuiApplication for font metrics and refuses to draw without
    // one.
    QGuiApplication app(argc, argv);
    // argv as QGuiApplication leaves it: the tool's own arguments, as bytes.
    const common::cli::Arguments arguments = common::cli::decodeArguments(argc, argv);
    // runCommandLine's result becomes the process exit code. A decoding error is passed along for
    // it to report.
    return common::cli::runCommandLine(commandTable(), arguments.words, arguments.error);
}
