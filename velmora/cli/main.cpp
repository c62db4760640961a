// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli: Velmora's computation, export and charts without windows.
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"

#include "common/cli/arguments.h"
#include "common/cli/command_table.h"
#include "common/cli/offscreen_platform.h"
#include "common/cli/runtime_dir_notice.h"
#include "common/records/files.h"

#include <QGuiApplication>

namespace {

using common::cli::Command;

// Builds the table that runCommandLine dispatches on. It holds the program name and the intro, one
// Command per subcommand with its usage line and run function, the trailing usage lines and the
// detailed help text.
common::cli::CommandTable commandTable()
{
    common::cli::CommandTable table;
    table.program = QStringLiteral("velmora-cli");
    table.intro = QStringLiteral("velmora-cli - charakterystyki statyczne silnika indukcyjnego bez okien\n"
                                 "\n");
    // Each usage line carries its own indentation and ends in a newline. A new command needs its
    // Command here and its name added to the list in unknownCommand's message.
    table.commands = {
        Command{QStringLiteral("compute"), QStringLiteral("  velmora-cli compute DANE --export PLIK\n"),
                velmora::cli::runCompute},
        Command{QStringLiteral("chart"),
                QStringLiteral("  velmora-cli chart   DANE --kind 1..6 [--size SZERxWYS] --output "
                               "PLIK.png|PLIK.svg|PLIK.pdf\n"),
                velmora::cli::runChart},
        Command{QStringLiteral("print"),
                QStringLiteral("  velmora-cli print   DANE --kind 1..6 [--page A4|Letter] [--orientation "
                               "portrait|landscape]\n"
                               "                      [--dpi N] [--measured PLIK.csv] --output PLIK.pdf|PLIK.png\n"),
                velmora::cli::runPrint},
        Command{QStringLiteral("summary"), QStringLiteral("  velmora-cli summary DANE [--nn OBR/MIN]\n"),
                velmora::cli::runSummary},
        Command{QStringLiteral("estimate"),
                QStringLiteral("  velmora-cli estimate --tests PLIK|--catalogue PLIK --output PLIK.ch1 [--locale NAZWA]\n"),
                velmora::cli::runEstimate},
    };
    // These usage lines name no subcommand; they end the usage block with a blank line.
    table.usageTail = QStringLiteral("  velmora-cli --help\n"
                                     "  velmora-cli --version\n"
                                     "\n");
    // The shared data options' help comes first, then each command's own options. The exit-code
    // lines at the end restate the statuses the commands return, so any change to those statuses
    // has to be made here as well.
    table.details = velmora::cli::dataOptionsHelp()
           + QStringLiteral(
               "\n"
               "compute:\n"
               "  --export PLIK          zapisuje tabele rodziny i dane silnika w tym samym\n"
               "                         formacie co \"Otwórz w Excelu\" (F7): tekst rozdzielany\n"
               "                         tabulatorami, Windows-1250, wiersze CR LF\n"
               "\n"
               "chart:\n"
               "  --kind 1..6            charakterystyka: 1 moment M, 2 prąd stojana I1,\n"
               "                         3 moc pobierana P1, 4 moc oddawana P2, 5 sprawność Eta,\n"
               "                         6 współczynnik mocy CosFi\n"
               "  --size SZERxWYS        rozmiar okna wykresu w pikselach (domyślnie 1024x768)\n"
               "  --measured PLIK.csv    punkty zmierzone naniesione na wykres: plik CSV z\n"
               "                         nagłówkiem (kolumna n i kolumna charakterystyki: M, I1,\n"
               "                         P1, P2, Eta albo CosFi, jak w eksporcie), separator ;\n"
               "                         , albo tabulator, przecinek albo kropka dziesiętna\n"
               "  --output PLIK          rysunek okna wykresu; rodzaj wg rozszerzenia:\n"
               "                         .png, .svg albo .pdf\n"
               "\n"
               "print:\n"
               "  --kind 1..6            charakterystyka, jak dla chart\n"
               "  --page A4|Letter       format arkusza (domyślnie A4)\n"
               "  --orientation portrait|landscape\n"
               "                         położenie strony (domyślnie portrait)\n"
               "  --dpi N                rozdzielczość drukarki, 72..1200 (domyślnie 300)\n"
               "  --measured PLIK.csv    punkty zmierzone, jak dla chart\n"
               "  --output PLIK          jedna strona wydruku, jak z drukarki: .pdf albo\n"
               "                         obraz arkusza .png\n"
               "\n"
               "summary:\n"
               "  punkty charakterystyczne każdej krzywej rodziny: moment krytyczny Mk,\n"
               "  jego prędkość nk i poślizg sk, moment i prąd rozruchowy Mr, Ir, prąd\n"
               "  biegu jałowego I0; tabela rozdzielana tabulatorami, liczby w zapisie --locale\n"
               "  --nn OBR/MIN           prędkość znamionowa: dodaje punkt przy tej prędkości\n"
               "                         (M, I1, P2, sprawność, cos fi)\n"
               "\n"
               "estimate (nie czyta danych powyżej):\n"
               "  --tests PLIK           obwód zastępczy z pomiarów: plik tekstowy, w każdym\n"
               "                         wierszu nazwa = wartość (# zaczyna komentarz, przecinek\n"
               "                         albo kropka dziesiętna); nazwy: U f p polaczenie Rdc\n"
               "                         U0 I0 P0 [dPmo] Uz Iz Pz [fz] klasa; U0, I0, P0 mogą się\n"
               "                         powtarzać (k-te U0 z k-tym I0 i P0); dPmo to straty\n"
               "                         mechaniczne przy f [W], fz domyślnie równe f\n"
               "  --catalogue PLIK       obwód z danych katalogowych: Pn (kW) Un In fn nn eta (%)\n"
               "                         cosfi Mk/Mn [Mr/Mn] [Ir/In] [dPmo] polaczenie klasa\n"
               "                         (polaczenie Y albo D, klasa A B C D albo W)\n"
               "  --output PLIK.ch1      zapisuje obwód (gwiazda równoważna) jako plik danych\n"
               "                         silnika; na stdout tabela: wartość podana, z modelu\n"
               "                         i błąd względny, w liczbach --locale\n"
               "\n"
               "Kody wyjścia: 0 powodzenie, 2 odrzucone dane lub zły plik danych,\n"
               "1 inne błędy (np. nieznana opcja, nieudany zapis).\n");
    // "--help" among the options; a value that reads "--help" is a value.
    table.asksForHelp = [](const QStringList &args) {
        return velmora::cli::parseCliOptions(args).flags.contains(QStringLiteral("--help"));
    };
    // Receives the unrecognised command word. The list of commands in this text is written out by
    // hand, so it has to follow the table above.
    table.unknownCommand = [](const QString &name) {
        return QStringLiteral("Nieznane polecenie: %1 (compute, chart, print, summary albo estimate; zobacz --help)\n").arg(name);
    };
    return table;
}

} // namespace

// The order of steps matters. The write guards and the offscreen choice come before the
// application object exists. The arguments are decoded only after it has removed the options it
// takes for itself.
int main(int argc, char **argv)
{
    // Before any thread or file: a write cut short by a signal leaves no temporary.
    common::records::installWriteGuards();
    // This must happen before QGuiApplication is constructed, because Qt picks its platform plugin
    // at that point. Charts and printed pages are then drawn with no window system.
    common::cli::useOffscreenPlatform();
    common::cli::dropRuntimeDirNotice();
    // The application object is needed for the drawing done by the chart and print commands, even
    // though no window is ever shown.
    QGuiApplication app(argc, argv);
    // argv as QGuiApplication leaves it: the tool's own arguments, as bytes.
    const common::cli::Arguments arguments = common::cli::decodeArguments(argc, argv);
    // The returned status becomes the process exit code. A decoding error is handed on for
    // runCommandLine to report, rather than stopping here.
    return common::cli::runCommandLine(commandTable(), arguments.words, arguments.error);
}
