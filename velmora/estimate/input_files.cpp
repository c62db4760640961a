// SPDX-License-Identifier: GPL-3.0-or-later
// The two input files: `name = value` lines, `#` comments, numbers with a
// decimal comma or point. Every refusal names the value and its line.
#include "velmora/estimate/estimate.h"

#include "common/text/numbers.h"

#include <QHash>
#include <cmath>

namespace velmora::estimate {

namespace {

// A value as written after the "=" with blanks trimmed, and the 1-based line it came from, so any
// later refusal can name that line.
struct Entry {
    QString value;
    int line = 0;
};

// How a number must lie: above zero, zero allowed, a whole number, ...
enum class Bound { Positive, NonNegative, PoleCount, Percent, PowerFactor, AboveOne };

// `entries` is keyed by the name as spelled in the allowed list. `error` keeps the first refusal:
// once it is set, single, optional and letter read nothing more. The parsers therefore report only
// the first fault, in the order they read their names.
struct Reader {
    QHash<QString, std::vector<Entry>> entries;
    std::optional<InputError> error;

    InputError at(int line, const QString &text) const
    {
        return {line, QStringLiteral("wiersz %1: %2").arg(line).arg(text)};
    }

    // Reads the lines; `names` are the names the file may hold, `repeatable`
    // those that may come more than once.
    bool read(const QByteArray &bytes, const QStringList &names, const QStringList &repeatable)
    {
        // QString::fromUtf8 drops the byte order mark Notepad begins a file with.
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        // Lines split on '\n' alone. The '\r' of a CRLF file stays at the line's end until
        // trimmed() removes it.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const int line = int(i + 1);
            QString text = lines[i];
            // A '#' anywhere cuts off the rest of the line, even inside a value.
            if (const qsizetype hash = text.indexOf(QLatin1Char('#')); hash >= 0)
                text.truncate(hash);
            text = text.trimmed();
            if (text.isEmpty())
                continue;
            // Only the first '=' divides name from value. Any later '=' stays part of the value.
            const qsizetype equals = text.indexOf(QLatin1Char('='));
            if (equals < 0) {
                error = at(line, QStringLiteral("brak znaku \"=\" w \"%1\" (oczekiwano: nazwa = wartość)").arg(text));
                return false;
            }
            const QString name = text.left(equals).trimmed();
            const QString value = text.mid(equals + 1).trimmed();
            // Names match regardless of case. `*known` is then the listed spelling, so "u = 5" and
            // "U = 5" land under the same key and count as a repeat of each other.
            const auto known = std::find_if(names.begin(), names.end(), [&](const QString &n) {
                return n.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (known == names.end()) {
                error = at(line, QStringLiteral("nieznana nazwa \"%1\" (dozwolone: %2)").arg(name, names.join(u' ')));
                return false;
            }
            if (value.isEmpty()) {
                error = at(line, QStringLiteral("brak wartości %1").arg(*known));
                return false;
            }
            // The lookup creates the list if absent. It is filled at once below, so an empty list
            // never survives in `entries`.
            std::vector<Entry> &list = entries[*known];
            // A second line for a non-repeatable name is refused, citing the line of the first
            // one.
            if (!list.empty() && !repeatable.contains(*known)) {
                error = at(line, QStringLiteral("%1 podano drugi raz (pierwszy raz w wierszu %2)")
                                     .arg(*known)
                                     .arg(list.front().line));
                return false;
            }
            list.push_back({value, line});
        }
        return true;
    }

    bool has(const QString &name) const { return entries.contains(name); }

    // A decimal comma becomes a point, and parsing uses the C locale, so "2,5" and "2.5" both give
    // 2.5. A thousands separator is not accepted. This function does not look at `error` first and
    // overwrites it, so callers guard it themselves.
    std::optional<double> number(const QString &name, const Entry &entry, Bound bound)
    {
        QString text = entry.value;
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        const std::optional<double> value = common::text::parseDouble(text, QLocale::c());
        if (!value) {
            error = at(entry.line, QStringLiteral("%1 = \"%2\" nie jest liczbą").arg(name, entry.value));
            return std::nullopt;
        }
        const double v = *value;
        // Sets the error as "name = value: rule" and yields an empty optional for the caller to
        // return.
        const auto refuse = [&](const char *rule) {
            error = at(entry.line, QStringLiteral("%1 = %2: %3").arg(name, entry.value, QString::fromUtf8(rule)));
            return std::nullopt;
        };
        switch (bound) {
        case Bound::Positive:
            if (!(v > 0))
                return refuse("wartość musi być dodatnia");
            break;
        case Bound::NonNegative:
            if (v < 0)
                return refuse("wartość nie może być ujemna");
            break;
        // A whole count from 1 to 8: 2 and 2.0 pass, 2.5 and 9 are refused.
        case Bound::PoleCount:
            if (v != std::floor(v) || v < 1 || v > 8)
                return refuse("liczba par biegunów musi być całkowita, od 1 do 8");
            break;
        // Both ends are open: 100 is refused, as are 0 and 1 in the cases below.
        case Bound::Percent:
            if (!(v > 0 && v < 100))
                return refuse("sprawność w procentach musi zawierać się w przedziale (0 ; 100)");
            break;
        case Bound::PowerFactor:
            if (!(v > 0 && v < 1))
                return refuse("współczynnik mocy musi zawierać się w przedziale (0 ; 1)");
            break;
        case Bound::AboveOne:
            if (!(v > 1))
                return refuse("stosunek musi być większy od 1");
            break;
        }
        return v;
    }

    // The one value of `name`; a missing one is refused unless optional.
    std::optional<double> single(const QString &name, Bound bound)
    {
        // Only the first entry is used; non-repeatable names never have more than one.
        if (error)
            return std::nullopt;
        if (!has(name)) {
            error = InputError{0, QStringLiteral("brak wartości %1: w pliku nie ma wiersza \"%1 = ...\"").arg(name)};
            return std::nullopt;
        }
        return number(name, entries[name].front(), bound);
    }

    // nullopt when absent, and when damaged (then `error` is set).
    std::optional<double> optional(const QString &name, Bound bound)
    {
        // An absent name is not an error here. The caller keeps the empty optional or substitutes
        // a default.
        if (error || !has(name))
            return std::nullopt;
        return number(name, entries[name].front(), bound);
    }

    // Matches the value against the choices' texts regardless of case and returns the paired
    // value. On no match, the refusal lists every allowed text.
    template <typename T>
    std::optional<T> letter(const QString &name, const std::vector<std::pair<QString, T>> &choices)
    {
        if (error)
            return std::nullopt;
        if (!has(name)) {
            error = InputError{0, QStringLiteral("brak wartości %1: w pliku nie ma wiersza \"%1 = ...\"").arg(name)};
            return std::nullopt;
        }
        const Entry &entry = entries[name].front();
        QStringList allowed;
        for (const auto &[text, value] : choices) {
            if (entry.value.compare(text, Qt::CaseInsensitive) == 0)
                return value;
            allowed << text;
        }
        error = at(entry.line,
                   QStringLiteral("%1 = \"%2\": dozwolone %3").arg(name, entry.value, allowed.join(QStringLiteral(", "))));
        return std::nullopt;
    }
};

// "Y" is star, "D" is delta.
const std::vector<std::pair<QString, Connection>> kConnections = {{QStringLiteral("Y"), Connection::Star},
                                                                  {QStringLiteral("D"), Connection::Delta}};
const std::vector<std::pair<QString, DesignClass>> kClasses = {
    {QStringLiteral("A"), DesignClass::A}, {QStringLiteral("B"), DesignClass::B},
    {QStringLiteral("C"), DesignClass::C}, {QStringLiteral("D"), DesignClass::D},
    {QStringLiteral("W"), DesignClass::Wound}};

} // namespace

// Reads the lines first, then each field in a fixed order. After a refusal, the remaining fields
// get placeholders (0, Star, A) and the whole result is discarded at the end. The order of reads
// therefore decides which fault the user sees.
std::variant<LabTests, InputError> parseTests(const QByteArray &text)
{
    static const QStringList names = {"U",  "f",  "p",  "polaczenie", "Rdc", "U0", "I0", "P0",
                                      "dPmo", "Uz", "Iz", "Pz",      "fz",  "klasa"};
    // Only the no-load series may repeat; each line adds one measurement.
    static const QStringList series = {"U0", "I0", "P0"};
    Reader r;
    if (!r.read(text, names, series))
        return *r.error;
    LabTests t;
    t.U = r.single("U", Bound::Positive).value_or(0);
    t.f = r.single("f", Bound::Positive).value_or(0);
    // PoleCount guarantees a whole number, so the cast loses nothing.
    t.p = int(r.single("p", Bound::PoleCount).value_or(0));
    t.connection = r.letter("polaczenie", kConnections).value_or(Connection::Star);
    t.Rdc = r.single("Rdc", Bound::Positive).value_or(0);
    // The series: the k-th U0 goes with the k-th I0 and P0.
    for (const QString &name : series)
        if (!r.error && !r.has(name))
            r.error = InputError{0, QStringLiteral("brak wartości %1: w pliku nie ma wiersza \"%1 = ...\"").arg(name)};
    // Reached only when U0, I0 and P0 are all present at least once.
    if (!r.error) {
        const std::vector<Entry> &u0 = r.entries["U0"], &i0 = r.entries["I0"], &p0 = r.entries["P0"];
        // The series is as long as its longest list. Example: three U0, two I0, three P0 give
        // count 3. At k = 2 I0 is missing, and the error points at the third U0, since u0 is the
        // first list checked at full length.
        const size_t count = std::max({u0.size(), i0.size(), p0.size()});
        for (size_t k = 0; k < count && !r.error; ++k) {
            // The lists are tried in the order U0, I0, P0, so the first short one is the one
            // named.
            for (const auto &[name, list] : {std::pair{QStringLiteral("U0"), &u0}, std::pair{QStringLiteral("I0"), &i0},
                                             std::pair{QStringLiteral("P0"), &p0}}) {
                if (k >= list->size() && !r.error) {
                    // The value that has no partner is named at its own line.
                    const std::vector<Entry> &longest =
                        u0.size() == count ? u0 : (i0.size() == count ? i0 : p0);
                    r.error = r.at(longest[k].line,
                                   QStringLiteral("pomiar biegu jałowego nr %1 nie ma wartości %2 (U0, I0 i P0 "
                                                  "podaje się parami: k-te U0 z k-tym I0 i P0)")
                                       .arg(k + 1)
                                       .arg(name));
                }
            }
            if (r.error)
                break;
            NoLoadPoint point;
            // Each reading is guarded because number() would overwrite an earlier error. A point
            // built after an error is pushed but never returned.
            point.U0 = r.number("U0", u0[k], Bound::Positive).value_or(0);
            if (!r.error)
                point.I0 = r.number("I0", i0[k], Bound::Positive).value_or(0);
            if (!r.error)
                point.P0 = r.number("P0", p0[k], Bound::Positive).value_or(0);
            t.noLoad.push_back(point);
        }
    }
    // Kept as an optional, so an absent dPmo stays distinguishable from zero.
    t.dPmo = r.optional("dPmo", Bound::NonNegative);
    t.Uz = r.single("Uz", Bound::Positive).value_or(0);
    t.Iz = r.single("Iz", Bound::Positive).value_or(0);
    t.Pz = r.single("Pz", Bound::Positive).value_or(0);
    // Without an fz line, the load test is taken at the supply frequency f.
    t.fz = r.optional("fz", Bound::Positive).value_or(t.f);
    t.designClass = r.letter("klasa", kClasses).value_or(DesignClass::A);
    if (r.error)
        return *r.error;
    return t;
}

// Same pattern as the test file, but every name may appear only once.
std::variant<Catalogue, InputError> parseCatalogue(const QByteArray &text)
{
    static const QStringList names = {"Pn",    "Un",    "In",    "fn",   "nn",         "eta",  "cosfi",
                                      "Mk/Mn", "Mr/Mn", "Ir/In", "dPmo", "polaczenie", "klasa"};
    Reader r;
    if (!r.read(text, names, {}))
        return *r.error;
    Catalogue k;
    k.Pn = r.single("Pn", Bound::Positive).value_or(0);
    k.Un = r.single("Un", Bound::Positive).value_or(0);
    k.In = r.single("In", Bound::Positive).value_or(0);
    k.fn = r.single("fn", Bound::Positive).value_or(0);
    k.nn = r.single("nn", Bound::Positive).value_or(0);
    k.eta = r.single("eta", Bound::Percent).value_or(0);
    k.cosfi = r.single("cosfi", Bound::PowerFactor).value_or(0);
    k.MkMn = r.single("Mk/Mn", Bound::AboveOne).value_or(0);
    // The starting ratios are optional. Mr/Mn only has to be positive, while Ir/In, like Mk/Mn,
    // must exceed 1.
    k.MrMn = r.optional("Mr/Mn", Bound::Positive);
    k.IrIn = r.optional("Ir/In", Bound::AboveOne);
    k.dPmo = r.optional("dPmo", Bound::NonNegative);
    k.connection = r.letter("polaczenie", kConnections).value_or(Connection::Star);
    k.designClass = r.letter("klasa", kClasses).value_or(DesignClass::A);
    if (r.error)
        return *r.error;
    return k;
}

} // namespace velmora::estimate
