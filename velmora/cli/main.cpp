// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli: Velmora's computation, export and charts without windows.
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"

#include "common/cli/offscreen_platform.h"
#include "common/cli/output.h"
#include "common/cli/runtime_dir_notice.h"
#include "common/cli/version_text.h"

#include <QGuiApplication>

namespace {

QString helpText()
{
    using velmora::cli::dataOptionsHelp;
    return QStringLiteral(
               "velmora-cli - charakterystyki statyczne silnika indukcyjnego bez okien\n"
               "\n"
               "Użycie:\n"
               "  velmora-cli compute DANE --export PLIK\n"
               "  velmora-cli chart   DANE --kind 1..6 [--size SZERxWYS] --output PLIK.png|PLIK.svg|PLIK.pdf\n"
               "  velmora-cli print   DANE --kind 1..6 [--page A4|Letter] [--orientation portrait|landscape]\n"
               "                      [--dpi N] --output PLIK.pdf|PLIK.png\n"
               "  velmora-cli --help\n"
               "  velmora-cli --version\n"
               "\n")
           + dataOptionsHelp()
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
               "  --output PLIK          rysunek okna wykresu; rodzaj wg rozszerzenia:\n"
               "                         .png, .svg albo .pdf\n"
               "\n"
               "print:\n"
               "  --kind 1..6            charakterystyka, jak dla chart\n"
               "  --page A4|Letter       format arkusza (domyślnie A4)\n"
               "  --orientation portrait|landscape\n"
               "                         położenie strony (domyślnie portrait)\n"
               "  --dpi N                rozdzielczość drukarki, 72..1200 (domyślnie 300)\n"
               "  --output PLIK          jedna strona wydruku, jak z drukarki: .pdf albo\n"
               "                         obraz arkusza .png\n"
               "\n"
               "Kody wyjścia: 0 powodzenie, 2 odrzucone dane lub zły plik danych,\n"
               "1 inne błędy (np. nieznana opcja, nieudany zapis).\n");
}

// The command named on the command line; its exit status.
int runCommandLine()
{
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        common::cli::print(stderr, helpText());
        return 1;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("--version")) {
        common::cli::print(stdout, common::cli::versionText(QStringLiteral("velmora-cli")));
        return 0;
    }
    // "--help" among the options; a value that reads "--help" is a value.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")
        || velmora::cli::parseCliOptions(args).flags.contains(QStringLiteral("--help"))) {
        common::cli::print(stdout, helpText());
        return 0;
    }
    if (command == QLatin1String("compute"))
        return velmora::cli::runCompute(args);
    if (command == QLatin1String("chart"))
        return velmora::cli::runChart(args);
    if (command == QLatin1String("print"))
        return velmora::cli::runPrint(args);

    common::cli::print(stderr, QStringLiteral("Nieznane polecenie: %1 (compute, chart albo print; zobacz --help)\n")
                                 .arg(command));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    common::cli::useOffscreenPlatform();
    common::cli::dropRuntimeDirNotice();
    QGuiApplication app(argc, argv);
    return common::cli::finishStandardOutput(common::cli::runWithinMemory(runCommandLine));
}
