// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/cli/data_options.h"

#include "velmora/dataentry/accept_data.h"
#include "velmora/dataentry/motor_file.h"
#include "velmora/model/family_computation.h"
#include "velmora/model/model_startup.h"

#include "common/cli/field_settings.h"
#include "common/cli/locale_option.h"
#include "common/cli/output.h"
#include "common/records/files.h"
#include "common/records/work_folder.h"

#include <QDir>

namespace velmora::cli {

namespace {

// The options that take no value; parseCliOptions removes them from the list of valued options.
const QStringList kFlags = {QStringLiteral("--example"), QStringLiteral("--help")};

// The motor fields --set may change, by the names the dialog's messages use.
struct SettableField {
    // Matched exactly against the name in each --set.
    const char *name;
    // Pointer to the field text that a --set of this name replaces.
    QString MotorFieldTexts::*text;
};
// The single list behind both the names a --set may use (settableNames) and where each value goes
// (applySettings), so a new settable field needs only a row here.
constexpr SettableField kSettable[] = {
    {"U", &MotorFieldTexts::U},     {"f", &MotorFieldTexts::f},     {"p", &MotorFieldTexts::p},
    {"R1", &MotorFieldTexts::R1},   {"L1", &MotorFieldTexts::L1},   {"R2", &MotorFieldTexts::R2},
    {"L2", &MotorFieldTexts::L2},   {"Rfe", &MotorFieldTexts::Rfe}, {"Lmi", &MotorFieldTexts::Lmi},
    {"dPmo", &MotorFieldTexts::dPmo},
};

QStringList settableNames()
{
    QStringList names;
    for (const SettableField &field : kSettable)
        names << QLatin1String(field.name);
    return names;
}

// Puts each --set value in place of its field's text, as if typed in the
// dialog; the checks of "OK" read it afterwards.
void applySettings(MotorFieldTexts &motor, const QList<common::cli::FieldSetting> &settings)
{
    // Settings are applied in the order given, so with "--set U=400 --set U=380" the later one
    // wins.
    for (const common::cli::FieldSetting &setting : settings) {
        for (const SettableField &field : kSettable) {
            if (setting.name == QLatin1String(field.name))
                motor.*field.text = setting.value;
        }
    }
}

// Case-insensitive: "UF", "Uf" and "uf" all give UfVaried, and any other text gives NoScenario.
int16_t scenarioFromName(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("u"))
        return UVaried;
    if (n == QLatin1String("uf"))
        return UfVaried;
    if (n == QLatin1String("f"))
        return FVaried;
    if (n == QLatin1String("r2"))
        return R2Varied;
    return NoScenario;
}

// Prints the message, sets the status only when a pointer was passed, and returns nullopt so that
// callers can write "return refuse(...)".
std::optional<VelmoraModel> refuse(int *exitStatus, int status, const QString &message)
{
    common::cli::printLine(stderr, common::cli::messageForTerminal(message));
    if (exitStatus)
        *exitStatus = status;
    return std::nullopt;
}

} // namespace

// The valued list is built once, on the first call, from the data options minus the flags, plus
// every command's own options. This lets one parse serve all commands.
CliOptions parseCliOptions(const QStringList &args)
{
    // Every option some command reads takes a value; which of them a command
    // accepts is its own check (findUnknownOption).
    static const QStringList valued = [] {
        QStringList names = dataOptionNames();
        for (const QString &flag : kFlags)
            names.removeAll(flag);
        names << QStringLiteral("--nn");  // summary: the rated speed
        return names + QStringList{QStringLiteral("--export"), QStringLiteral("--kind"), QStringLiteral("--output"),
                                   QStringLiteral("--size"), QStringLiteral("--page"),
                                   QStringLiteral("--orientation"), QStringLiteral("--dpi"),
                                   QStringLiteral("--tests"), QStringLiteral("--catalogue"),
                                   QStringLiteral("--measured")};
    }();
    // --set is also passed as a repeatable option, so each occurrence is kept rather than only the
    // last.
    return common::cli::readOptions(args, kFlags, valued, {common::cli::kSetOption});
}

// Also the base of every command's accepted options in findUnknownOption, so each command takes
// the data options.
QStringList dataOptionNames()
{
    return {QStringLiteral("--example"), QStringLiteral("--motor"), QStringLiteral("--scenario"),
            QStringLiteral("--from"),    QStringLiteral("--to"),    QStringLiteral("--step"),
            QStringLiteral("--ratio"),   QStringLiteral("--locale"), QStringLiteral("--help"),
            common::cli::kSetOption};
}

std::optional<QString> findUnknownOption(const CliOptions &options, const QStringList &commandOptions)
{
    // The refusal names the first unknown option and points to the help.
    if (const auto unknown = common::cli::unknownOption(options, dataOptionNames() + commandOptions))
        return common::cli::unknownOptionMessage(*unknown) + QStringLiteral(" (zobacz velmora-cli --help)");
    return std::nullopt;
}

std::optional<QString> outputOverwritesInput(const QStringList &args, const QString &outputPath)
{
    const CliOptions options = parseCliOptions(args);
    const QString motorPath = options.values.value(QStringLiteral("--motor"));
    // Without --motor (for example with --example) there is no input file, so nothing is refused.
    if (motorPath.isEmpty() || !common::records::sameFile(motorPath, outputPath))
        return std::nullopt;
    return QStringLiteral("Plik wynikowy %1 jest plikiem danych silnika --motor; nie zapisano go.").arg(outputPath);
}

// Checks run from cheapest to dearest: options, then the field settings, then the motor file, then
// the ranges, then acceptData. Misused options give status 1, refused data or file faults give 2,
// and on success the status is 0 and the locale is passed out.
std::optional<VelmoraModel> loadComputedModel(const QStringList &args, QLocale *localeOut, int *exitStatus)
{
    const CliOptions options = parseCliOptions(args);
    if (!options.error.isEmpty())
        return refuse(exitStatus, 1, options.error);

    const bool example = options.flags.contains(QStringLiteral("--example"));
    const bool motorFile = options.values.contains(QStringLiteral("--motor"));
    // Covers both cases: both options given and neither given.
    if (example == motorFile)
        return refuse(exitStatus, 1, QStringLiteral("Podaj dokładnie jedno z: --example albo --motor PLIK.ch1."));

    if (!options.values.contains(QStringLiteral("--scenario")))
        return refuse(exitStatus, 1, QStringLiteral("Brak opcji --scenario (U, Uf, f albo R2)."));
    const QString scenarioName = options.values.value(QStringLiteral("--scenario"));
    const int16_t kind = scenarioFromName(scenarioName);
    if (kind == NoScenario)
        return refuse(exitStatus, 1,
                      QStringLiteral("Nieznany scenariusz: %1 (dozwolone: U, Uf, f, R2).").arg(scenarioName));
    // Refused before any file is read, even though a --ratio would otherwise only be stored and
    // ignored.
    if (kind != UfVaried && options.values.contains(QStringLiteral("--ratio")))
        return refuse(exitStatus, 1, QStringLiteral("Opcja --ratio dotyczy tylko scenariusza Uf."));

    const std::optional<QString> localeName = options.value(QStringLiteral("--locale"));
    const std::optional<QLocale> chosen = common::cli::localeOption(localeName);
    if (!chosen)
        return refuse(exitStatus, 1, QStringLiteral("Nieznane ustawienia regionalne: %1").arg(*localeName));
    // Settled before any field text is produced, because the example and file values are written
    // out in this locale and acceptData reads them back in it.
    const QLocale locale = *chosen;
    // A --set that names no motor field is refused before any file is read.
    const auto settings = common::cli::readFieldSettings(options.repeated.value(common::cli::kSetOption),
                                                         settableNames());
    // readFieldSettings yields either a refusal text or the list of settings; an unknown field
    // name ends the run with status 2.
    if (const auto *refusal = std::get_if<QString>(&settings))
        return refuse(exitStatus, 2, *refusal);

    DataFieldTexts texts;
    if (example) {
        texts.motor = exampleMotorFields(locale);
    } else {
        const QString motorPath = options.values.value(QStringLiteral("--motor"));
        if (const QString problem = common::records::inputFileProblem(motorPath); !problem.isEmpty())
            return refuse(exitStatus, 2, problem.trimmed());
        const auto loaded = loadMotorFile(motorPath);
        if (const auto *fault = std::get_if<common::messages::Message>(&loaded))
            // A read error is a failure of the run, not refused data.
            return refuse(exitStatus, fault->text == motorFileFormatFault().text ? 2 : 1, fault->text);
        texts.motor = motorFieldsFromRecord(std::get<MotorRecord>(loaded), locale);
    }
    // Applied after the example or file values, so --set overrides them.
    applySettings(texts.motor, std::get<QList<common::cli::FieldSetting>>(settings));
    // The range checks speak of the dialog's boxes; an option not given at
    // all is named as such.
    QStringList rangeOptions = {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("--step")};
    if (kind == UfVaried)
        rangeOptions << QStringLiteral("--ratio");
    // A missing range option is named by its option, before the dialog-style range checks in
    // acceptData see an empty box.
    for (const QString &name : std::as_const(rangeOptions)) {
        if (!options.values.contains(name))
            return refuse(exitStatus, 1, QStringLiteral("Brak opcji %1.").arg(name));
    }
    // Fills the boxes of the chosen scenario only. For scenarios other than Uf, ratio is set to
    // the empty text, since --ratio was refused above.
    RangeFieldTexts &range = texts.ranges.of(kind);
    range.from = options.values.value(QStringLiteral("--from"));
    range.to = options.values.value(QStringLiteral("--to"));
    range.step = options.values.value(QStringLiteral("--step"));
    range.ratio = options.values.value(QStringLiteral("--ratio"));

    VelmoraModel model = startupModel(common::records::startFolder().path);
    // Set before acceptData, which checks the range of the scenario the model holds.
    model.Scenario = kind;
    const AcceptResult accepted = acceptData(model, texts, locale);
    if (accepted.fault)
        return refuse(exitStatus, 2, accepted.fault->text);
    // A note does not stop the run; it is printed and computation goes on.
    if (accepted.note)
        common::cli::printLine(stderr, common::cli::messageForTerminal(accepted.note->text));

    // The whole family is computed before the model is handed back, so callers can chart or export
    // it at once.
    FamilyComputation(model, locale).runToEnd();
    if (localeOut)
        *localeOut = locale;
    if (exitStatus)
        *exitStatus = 0;
    return model;
}

QString dataOptionsHelp()
{
    // The help text lists the same --set names as kSettable and states the status 2 that refuse
    // uses for data faults.
    return QStringLiteral(
        "Dane (wspólne dla wszystkich poleceń):\n"
        "  --example              silnik przykładowy (SZUe54b, jak \"Dane przykładowe\")\n"
        "  --motor PLIK.ch1       dane silnika z pliku .ch1 (zamiast --example)\n"
        "  --scenario U|Uf|f|R2   zmieniana wielkość: U (napięcie), Uf (napięcie i\n"
        "                         częstotliwość przy U/f = const), f (częstotliwość),\n"
        "                         R2 (rezystancja wirnika)\n"
        "  --from A --to B        zakres zmienianej wielkości (V, Hz albo Ohm)\n"
        "  --step S               krok; rodzina liczy najwyżej 10 przebiegów\n"
        "  --ratio R              stosunek U/f w V/Hz (tylko scenariusz Uf)\n"
        "  --set NAZWA=WARTOŚĆ    zmienia jedno pole danych silnika po --example albo\n"
        "                         --motor; NAZWA: U f p R1 L1 R2 L2 Rfe Lmi dPmo\n"
        "                         (L1, L2, Lmi w mH, jak w oknie danych); opcję można\n"
        "                         powtarzać, np. --set U=400 --set Rfe=1200\n"
        "  --locale NAZWA         zapis liczb powyżej, np. pl_PL, en_US, C\n"
        "                         (domyślnie ustawienia systemu); także w wynikach\n"
        "Dane przechodzą te same kontrole co przycisk \"OK\" okna danych (0 < Rfe\n"
        "<= 5000 Ohm). Błąd danych lub pliku, także nieznane pole albo zła\n"
        "wartość w --set: komunikat na stderr, kod 2; nic nie jest zapisywane.\n");
}

} // namespace velmora::cli
