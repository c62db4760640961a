// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_file.h"

#include "common/text/rounding.h"
#include "common/records/record.h"

#include <algorithm>

namespace dravik {

namespace {

// The record's field order, shared by writing and reading so the two cannot
// drift apart. `Data` is DriveData or const DriveData.
template <typename Io, typename Data>
void visitFields(Io &io, Data &d)
{
    io.real(d.Pn);
    io.real(d.Uan);
    io.real(d.Ian);
    io.real(d.Pfn);
    io.real(d.Ufn);
    io.real(d.Ra);
    io.real(d.Laa);
    io.real(d.nn);
    io.real(d.Jn);
    io.real(d.A);
    io.real(d.Ian0);
    io.real(d.nn0);
    io.narrowed(d.Toff);
    io.wide(d.Eps);
    io.real(d.U1);
    io.real(d.U2);
    io.real(d.T);
    io.real(d.IaLimit);
    io.real(d.Rd1);
    io.real(d.Rd2);
    io.real(d.Rd3);
    io.real(d.Rd4);
    io.real(d.td1);
    io.real(d.td2);
    io.real(d.td3);
    io.real(d.td4);
    io.real(d.LoadA);
    io.real(d.LoadB);
    io.real(d.LoadX);
    io.real(d.LoadC);
    io.real(d.LoadF);
    io.real(d.ImaxIndex);
    io.real(d.IminIndex);
    io.integer(d.BrakingOn);
    io.integer(d.LoadMode);
    io.integer(d.LoadConstOn);
    io.integer(d.LoadPowerOn);
    io.integer(d.LoadSineOn);
    io.integer(d.Rd1On);
    io.integer(d.Rd2On);
    io.integer(d.Rd3On);
    io.integer(d.Rd4On);
    io.integer(d.Rh1On);
    io.integer(d.Rh2On);
    io.integer(d.Rh3On);
    io.real(d.Rh1);
    io.real(d.Rh2);
    io.real(d.Rh3);
    io.real(d.th1);
    io.real(d.th2);
    io.real(d.th3);
    io.real(d.th);
    io.integer(d.SupplyMode);
    io.integer(d.ExcitationMode);
    io.real(d.UfStep);
    io.real(d.TfStep);
    io.real(d.RectAmplitude);
    io.real(d.RectFrequency);
}

struct Encoder {
    common::records::RecordWriter writer;
    void real(float v) { writer.putFloat(v); }
    void narrowed(double v) { writer.putFloat(common::text::toSingle(v)); }
    void wide(double v) { writer.putDouble(v); }
    void integer(qint16 v) { writer.putInt16(v); }
};

struct Decoder {
    common::records::RecordReader reader;
    void real(float &v) { v = reader.float32(); }
    void narrowed(double &v) { v = reader.float32(); }
    void wide(double &v) { v = reader.float64(); }
    void integer(qint16 &v) { v = reader.int16(); }
};

bool isFlag(qint16 v) { return v == kYes || v == kNo; }

bool isCode(qint16 v, qint16 last) { return v >= 1 && v <= last; }

// A selector position is stored as a float; only its whole positions exist.
bool isPosition(float v, int last) { return v >= 1 && v <= float(last) && v == float(int(v)); }

// The codes a file can hold are those the windows can set: the option
// buttons' modes, the check boxes' -1 and 0, the design selectors' positions.
// Any other value has no meaning the run could give it (an unknown supply
// mode would run without voltage), so the file is taken for a foreign one.
bool codesAreKnown(const DriveData &d)
{
    const qint16 flags[] = {d.BrakingOn, d.LoadConstOn, d.LoadPowerOn, d.LoadSineOn, d.Rd1On, d.Rd2On,
                            d.Rd3On,     d.Rd4On,       d.Rh1On,       d.Rh2On,      d.Rh3On};
    return std::all_of(std::begin(flags), std::end(flags), isFlag)
        && isCode(d.SupplyMode, SupplyModes::CurrentLimit) && isCode(d.ExcitationMode, ExcitationModes::StepChange)
        && isCode(d.LoadMode, LoadModes::Rectangular) && isPosition(d.IminIndex, kIminPositions)
        && isPosition(d.ImaxIndex, kImaxPositions);
}

} // namespace

QByteArray encodeDriveData(const DriveData &data)
{
    Encoder encoder;
    encoder.writer.putInt16(kDriveFileMark);
    visitFields(encoder, data);
    Q_ASSERT(encoder.writer.size() == kDriveFileBytes);
    return encoder.writer.bytes();
}

bool decodeDriveData(const QByteArray &bytes, DriveData &data)
{
    if (bytes.size() < kDriveFileBytes)
        return false;
    Decoder decoder{common::records::RecordReader(bytes)};
    if (decoder.reader.int16() != kDriveFileMark)
        return false;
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
    if (head.status == common::records::ReadStatus::Unreadable && readProblem)
        *readProblem = head.problem;
    if (!head.ok() || !decodeDriveData(head.bytes, data))
        return false;
    data.DataEntered = kYes;
    return true;
}

common::records::WriteResult saveDriveDataFile(const QString &path, const DriveData &data)
{
    return common::records::writeFileAtomically(path, encodeDriveData(data));
}

} // namespace dravik
