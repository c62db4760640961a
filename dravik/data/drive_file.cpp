// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_file.h"

#include "common/text/numbers.h"
#include "common/text/rounding.h"
#include "common/records/record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dravik {

namespace {

// The record's field order and names, shared by writing, reading and
// setting one field by name, so the three cannot drift apart. `Data` is
// DriveData or const DriveData.
template <typename Io, typename Data>
void visitFields(Io &io, Data &d)
{
    // Each Io type gets one call per stored field, in record order: real for singles, narrowed for
    // Toff (a double kept as single), wide for Eps, integer for the int16 flags and modes. With
    // the leading mark that makes 2 + 43 × 4 + 8 + 14 × 2 = 210 bytes, the size encodeDriveData
    // asserts. Adding, removing or reordering a line changes the byte layout for writing and
    // reading alike.
    io.real("Pn", d.Pn);
    io.real("Uan", d.Uan);
    io.real("Ian", d.Ian);
    io.real("Pfn", d.Pfn);
    io.real("Ufn", d.Ufn);
    io.real("Ra", d.Ra);
    io.real("Laa", d.Laa);
    io.real("nn", d.nn);
    io.real("Jn", d.Jn);
    io.real("A", d.A);
    io.real("Ian0", d.Ian0);
    io.real("nn0", d.nn0);
    io.narrowed("Toff", d.Toff);
    io.wide("Eps", d.Eps);
    io.real("U1", d.U1);
    io.real("U2", d.U2);
    io.real("T", d.T);
    io.real("IaLimit", d.IaLimit);
    io.real("Rd1", d.Rd1);
    io.real("Rd2", d.Rd2);
    io.real("Rd3", d.Rd3);
    io.real("Rd4", d.Rd4);
    io.real("td1", d.td1);
    io.real("td2", d.td2);
    io.real("td3", d.td3);
    io.real("td4", d.td4);
    io.real("LoadA", d.LoadA);
    io.real("LoadB", d.LoadB);
    io.real("LoadX", d.LoadX);
    io.real("LoadC", d.LoadC);
    io.real("LoadF", d.LoadF);
    io.real("ImaxIndex", d.ImaxIndex);
    io.real("IminIndex", d.IminIndex);
    io.integer("BrakingOn", d.BrakingOn);
    io.integer("LoadMode", d.LoadMode);
    io.integer("LoadConstOn", d.LoadConstOn);
    io.integer("LoadPowerOn", d.LoadPowerOn);
    io.integer("LoadSineOn", d.LoadSineOn);
    io.integer("Rd1On", d.Rd1On);
    io.integer("Rd2On", d.Rd2On);
    io.integer("Rd3On", d.Rd3On);
    io.integer("Rd4On", d.Rd4On);
    io.integer("Rh1On", d.Rh1On);
    io.integer("Rh2On", d.Rh2On);
    io.integer("Rh3On", d.Rh3On);
    io.real("Rh1", d.Rh1);
    io.real("Rh2", d.Rh2);
    io.real("Rh3", d.Rh3);
    io.real("th1", d.th1);
    io.real("th2", d.th2);
    io.real("th3", d.th3);
    io.real("th", d.th);
    io.integer("SupplyMode", d.SupplyMode);
    io.integer("ExcitationMode", d.ExcitationMode);
    io.real("UfStep", d.UfStep);
    io.real("TfStep", d.TfStep);
    io.real("RectAmplitude", d.RectAmplitude);
    io.real("RectFrequency", d.RectFrequency);
}

// Appends each value in visit order after the mark that encodeDriveData writes. The names are
// ignored because the record holds only values.
struct Encoder {
    common::records::RecordWriter writer;
    void real(const char *, float v) { writer.putFloat(v); }
    void narrowed(const char *, double v) { writer.putFloat(common::text::toSingle(v)); }
    void wide(const char *, double v) { writer.putDouble(v); }
    void integer(const char *, qint16 v) { writer.putInt16(v); }
};

// Reads in the same order, with narrowed widening Toff's single into the double. A short read is
// not checked per field: decodeDriveData checks it once through reader.ok().
struct Decoder {
    common::records::RecordReader reader;
    void real(const char *, float &v) { v = reader.float32(); }
    void narrowed(const char *, double &v) { v = reader.float32(); }
    void wide(const char *, double &v) { v = reader.float64(); }
    void integer(const char *, qint16 &v) { v = reader.int16(); }
};

// Collects the 58 names in visit order. The values are passed but unused, so a default DriveData
// serves.
struct Namer {
    QStringList names;
    void real(const char *name, float) { names << QLatin1String(name); }
    void narrowed(const char *name, double) { names << QLatin1String(name); }
    void wide(const char *name, double) { names << QLatin1String(name); }
    void integer(const char *name, qint16) { names << QLatin1String(name); }
};

// Puts `value` into the field called `name`, in the field's own type.
struct Setter {
    // Every visitor call compares its own field's name with `name` and only the matching one
    // writes, so one pass of visitFields sets at most one field.
    QString name;
    double value;
    bool found = false;
    // fits starts true, so Eps and Toff, which have no range check, always take the value.
    bool fits = true;
    bool coded = false;  // a flag, a mode or a selector position
    void real(const char *field, float &v)
    {
        if (name != QLatin1String(field))
            return;
        found = true;
        // Among the singles only the two selector positions are coded. An oversized IminIndex is
        // therefore refused with its allowed range, not as too large.
        coded = name == QLatin1String("IminIndex") || name == QLatin1String("ImaxIndex");
        // A double beyond the finite range of a single is refused before narrowing. For example,
        // 1e40 for Pn leaves the field as it was, and setDriveFileField reports it too large.
        fits = std::fabs(value) <= double(std::numeric_limits<float>::max());
        if (fits)
            v = common::text::toSingle(value);
    }
    // Toff takes the double as given, without narrowing or a range check; narrowing happens only
    // when the record is encoded.
    void narrowed(const char *field, double &v) { wide(field, v); }
    void wide(const char *field, double &v)
    {
        if (name != QLatin1String(field))
            return;
        found = true;
        v = value;
    }
    void integer(const char *field, qint16 &v)
    {
        if (name != QLatin1String(field))
            return;
        found = true;
        // Every int16 field is a flag or a mode code, so all of them are coded.
        coded = true;
        // Only whole numbers within qint16 are stored. A value of 2.5 or 40000 leaves fits false
        // and v unchanged, so the caller reports the allowed codes.
        fits = value == std::trunc(value) && value >= std::numeric_limits<qint16>::min()
            && value <= std::numeric_limits<qint16>::max();
        if (fits)
            v = qint16(value);
    }
};

// A check box flag is -1 or 0 only; 1 is refused.
bool isFlag(qint16 v) { return v == kYes || v == kNo; }

// Mode codes run from 1 to the group's last code, for example 1..3 for the supply.
bool isCode(qint16 v, qint16 last) { return v >= 1 && v <= last; }

// A selector position is stored as a float; only its whole positions exist.
bool isPosition(float v, int last) { return v >= 1 && v <= float(last) && v == float(int(v)); }

// The codes a file can hold are those the windows can set: the option
// buttons' modes, the check boxes' -1 and 0, the design selectors' positions.
// Any other value has no meaning the run could give it (an unknown supply
// mode would run without voltage), so the file is taken for a foreign one.
bool codesAreKnown(const DriveData &d)
{
    // These eleven flags and the three modes below are all fourteen int16 fields of the record, so
    // every stored integer is checked.
    const qint16 flags[] = {d.BrakingOn, d.LoadConstOn, d.LoadPowerOn, d.LoadSineOn, d.Rd1On, d.Rd2On,
                            d.Rd3On,     d.Rd4On,       d.Rh1On,       d.Rh2On,      d.Rh3On};
    // isPosition tests the range before int(v), so the conversion never sees a NaN or out-of-range
    // float; 2.5 fails because int gives 2.
    return std::all_of(std::begin(flags), std::end(flags), isFlag)
        && isCode(d.SupplyMode, SupplyModes::CurrentLimit) && isCode(d.ExcitationMode, ExcitationModes::StepChange)
        && isCode(d.LoadMode, LoadModes::Rectangular) && isPosition(d.IminIndex, kIminPositions)
        && isPosition(d.ImaxIndex, kImaxPositions);
}

// What a coded field may hold, for the message refusing another value.
QString allowedCodes(const QString &name)
{
    // Gives the bounds as text, for example "od 1 do 3" for SupplyMode.
    const auto range = [](int last) { return QStringLiteral("od 1 do %1").arg(last); };
    if (name == QLatin1String("SupplyMode"))
        return range(SupplyModes::CurrentLimit);
    if (name == QLatin1String("ExcitationMode"))
        return range(ExcitationModes::StepChange);
    if (name == QLatin1String("LoadMode"))
        return range(LoadModes::Rectangular);
    if (name == QLatin1String("IminIndex"))
        return range(kIminPositions);
    if (name == QLatin1String("ImaxIndex"))
        return range(kImaxPositions);
    // Every other coded field is one of the int16 flags, so it gets the -1/0 text.
    return QStringLiteral("-1 (tak) albo 0 (nie)");
}

} // namespace

// The list follows visitFields, so it matches the order of the bytes after the mark.
QStringList driveFileFieldNames()
{
    Namer namer;
    const DriveData data;
    visitFields(namer, data);
    return namer.names;
}

std::optional<QString> setDriveFileField(DriveData &data, const QString &name, const QString &text,
                                         const QLocale &locale)
{
    // Parsed in the given locale, so the decimal separator is the locale's. A text that is no
    // number stops here before any field is visited.
    const std::optional<double> value = common::text::parseDouble(text, locale);
    if (!value)
        return QStringLiteral(" Wartość pola %1 nie jest liczbą: \"%2\".").arg(name, text);
    // Works on a copy, so every refusal below leaves `data` untouched, and the code check sees the
    // record as it would be after the change.
    DriveData changed = data;
    Setter setter{name, *value};
    visitFields(setter, changed);
    // The checks run in this order: unknown name, then an oversized value of an uncoded field,
    // then a coded value outside its allowed set.
    if (!setter.found)
        return QStringLiteral(" Plik .ch2 nie ma pola %1.").arg(name);
    if (!setter.fits && !setter.coded)
        return QStringLiteral(" Wartość pola %1 jest za duża: %2.").arg(name, text);
    if (!setter.fits || !codesAreKnown(changed))
        return QStringLiteral(" Pole %1 nie przyjmuje wartości %2 (dozwolone: %3).").arg(name, text, allowedCodes(name));
    data = changed;
    return std::nullopt;
}

QByteArray encodeDriveData(const DriveData &data)
{
    Encoder encoder;
    // The mark goes first as an int16; decodeDriveData refuses any other first value.
    encoder.writer.putInt16(kDriveFileMark);
    visitFields(encoder, data);
    Q_ASSERT(encoder.writer.size() == kDriveFileBytes);
    return encoder.writer.bytes();
}

bool decodeDriveData(const QByteArray &bytes, DriveData &data)
{
    // Fewer than 210 bytes is refused outright. Bytes after the record are never read.
    if (bytes.size() < kDriveFileBytes)
        return false;
    Decoder decoder{common::records::RecordReader(bytes)};
    if (decoder.reader.int16() != kDriveFileMark)
        return false;
    // loaded starts as a copy, so the fields outside the record (DataEntered, WorkFolder,
    // ResultsName and the derived quantities) keep the caller's values.
    DriveData loaded = data;
    visitFields(decoder, loaded);
    if (!decoder.reader.ok() || !codesAreKnown(loaded))
        return false;
    data = loaded;
    return true;
}

bool loadDriveDataFile(const QString &path, DriveData &data, QString *readProblem)
{
    const common::records::ReadResult head = common::records::readHead(path, kDriveFileBytes);
    // readProblem is filled only for an Unreadable status. Any other failure leaves it as it was.
    if (head.status == common::records::ReadStatus::Unreadable && readProblem)
        *readProblem = head.problem;
    if (!head.ok() || !decodeDriveData(head.bytes, data))
        return false;
    // DataEntered is set only after a successful decode, which is what makes driveFormFromData
    // show the rated fields.
    data.DataEntered = kYes;
    return true;
}

common::records::WriteResult saveDriveDataFile(const QString &path, const DriveData &data)
{
    return common::records::writeFileAtomically(path, encodeDriveData(data));
}

} // namespace dravik
