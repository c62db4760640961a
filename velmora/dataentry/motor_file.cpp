// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/dataentry/motor_file.h"

#include "common/records/record.h"
#include "common/text/numbers.h"
#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "common/text/windows1250.h"

namespace velmora {

using common::messages::Message;
using common::messages::MessageKind;

namespace {

// The dialog's notes box breaks its lines with a bare line feed; the record
// holds them as CR LF, the line break of the Windows text box the format
// comes from, so files read elsewhere show the same lines.
QString withCrLf(const QString &text)
{
    // Existing CR LF pairs are first collapsed to LF so that they are not doubled into CR CR LF;
    // then every LF becomes CR LF. For example, "a\r\nb" and "a\nb" both come out as "a\r\nb". A
    // lone CR is left as it is.
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return result;
}

} // namespace

// This is the length after CR LF conversion, so "ab\ncd" counts 6, not 5.
int storedNotesLength(const QString &notes) { return int(withCrLf(notes).size()); }

QString notesThatFit(const QString &notes)
{
    // Each piece is priced by its converted length, so a bare LF costs 2, as does a CR LF pair.
    // Copying stops at the first piece that would pass kMotorNotesSize, and nothing after it is
    // taken, even a shorter piece. For example, with 299 already stored, a "\n" would bring the
    // total to 301, so the notes end before it.
    QString fitting;
    int stored = 0;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const QChar c = notes.at(i);
        // A CR LF pair is one line break; a surrogate pair one character.
        const bool pair = (c == u'\r' && i + 1 < notes.size() && notes.at(i + 1) == u'\n')
            || (c.isHighSurrogate() && i + 1 < notes.size() && notes.at(i + 1).isLowSurrogate());
        const QString piece = notes.mid(i, pair ? 2 : 1);
        const int bytes = int(withCrLf(piece).size());
        if (stored + bytes > kMotorNotesSize)
            break;
        fitting += piece;
        stored += bytes;
        // Skips the second unit of a pair; the loop's ++i moves past the first.
        i += pair ? 1 : 0;
    }
    return fitting;
}

// The field order must match decodeMotorRecord: 2 + 4 + 4 + 2 + 7 × 4 = 40 bytes of values plus
// 300 of notes gives kMotorRecordSize. Inductances are written in mH exactly as held. The notes
// keep their dialog line breaks in memory; they are converted here only.
QByteArray encodeMotorRecord(const MotorRecord &r)
{
    common::records::RecordWriter w;
    w.putInt16(kMotorFileMark);
    w.putFloat(r.U);
    w.putFloat(r.f);
    w.putInt16(r.p);
    w.putFloat(r.R1);
    w.putFloat(r.L1);
    w.putFloat(r.R2);
    w.putFloat(r.L2);
    w.putFloat(r.Rfe);
    w.putFloat(r.Lmi);
    w.putFloat(r.dPmo);
    w.putText(withCrLf(r.notes), kMotorNotesSize, ' ');
    return w.bytes();
}

std::optional<MotorRecord> decodeMotorRecord(const QByteArray &bytes)
{
    // The length is checked before any read. Bytes past the record are ignored.
    if (bytes.size() < kMotorRecordSize)
        return std::nullopt;
    common::records::RecordReader rd(bytes);
    if (rd.int16() != kMotorFileMark)
        return std::nullopt;
    MotorRecord r;
    r.U = rd.float32();
    r.f = rd.float32();
    r.p = rd.int16();
    r.R1 = rd.float32();
    r.L1 = rd.float32();
    r.R2 = rd.float32();
    r.L2 = rd.float32();
    r.Rfe = rd.float32();
    r.Lmi = rd.float32();
    r.dPmo = rd.float32();
    // The notes come back with their padding blanks and CR LF line breaks; motorFieldsFromRecord
    // trims the blanks.
    r.notes = rd.text(kMotorNotesSize);
    // Catches any read the reader itself could not complete, even after the size check.
    if (!rd.ok())
        return std::nullopt;
    return r;
}

Message motorFileFormatFault()
{
    Message m;
    m.text = QStringLiteral(" Niewłaściwy format pliku!");
    m.title = QStringLiteral(" Błąd pliku.");
    m.kind = MessageKind::Error;
    return m;
}

std::optional<Message> notesCharacterFault(const QString &notes)
{
    const QStringList outside = common::text::outsideWindows1250(notes);
    if (outside.isEmpty())
        return std::nullopt;
    Message m;
    const bool one = outside.size() == 1;
    // The singular or plural wording is chosen by the number of distinct offending entries, which
    // are joined with ", ". The "\r" breaks lines in the message box text.
    m.text = (one ? QStringLiteral(" Znaku %1 w uwagach nie można zapisać w pliku danych.")
                  : QStringLiteral(" Znaków %1 w uwagach nie można zapisać w pliku danych."))
                 .arg(outside.join(QStringLiteral(", ")))
             + QStringLiteral("\r Plik przechowuje tylko znaki strony kodowej Windows-1250.\r")
             + (one ? QStringLiteral(" Usuń ten znak z uwag albo zastąp go innym.")
                    : QStringLiteral(" Usuń te znaki z uwag albo zastąp je innymi."));
    m.title = QStringLiteral("Błąd danych");
    m.kind = MessageKind::Error;
    // Page 1 and TxtUwagi tell the dialog which tab and box to focus.
    m.page = 1;
    m.field = QStringLiteral("TxtUwagi");
    return m;
}

std::variant<MotorRecord, Message> loadMotorFile(const QString &path)
{
    // Only a successful read that also decodes gives a record. An Unreadable status gives the
    // reader's own reason under the format fault's title. Every other outcome, including a decode
    // failure, gives the plain format fault.
    const common::records::ReadResult read = common::records::readHead(path, kMotorRecordSize);
    if (read.ok())
        if (std::optional<MotorRecord> record = decodeMotorRecord(read.bytes))
            return *record;
    if (read.status == common::records::ReadStatus::Unreadable) {
        // A read error is no format fault: the file may be whole on the disk.
        Message m = motorFileFormatFault();
        m.text = read.problem;
        return m;
    }
    return motorFileFormatFault();
}

common::records::WriteResult saveMotorFile(const QString &path, const MotorRecord &record)
{
    return common::records::writeFileAtomically(path, encodeMotorRecord(record));
}

MotorRecord motorRecordFromFields(const MotorFieldTexts &t, const QLocale &locale)
{
    // Text that does not parse becomes 0, so the fields must have passed validateMotorFields
    // first. Unlike motorDataFromFields, inductances stay in mH as typed.
    auto number = [&](const QString &text) { return common::text::parseFloat(text, locale).value_or(0.0f); };
    MotorRecord r;
    r.U = number(t.U);
    r.f = number(t.f);
    // When roundToInt16 gives no value, p is stored as 0.
    r.p = common::text::roundToInt16(number(t.p)).value_or(0);
    r.R1 = number(t.R1);
    r.L1 = number(t.L1);
    r.R2 = number(t.R2);
    r.L2 = number(t.L2);
    r.Rfe = number(t.Rfe);
    r.Lmi = number(t.Lmi);
    r.dPmo = number(t.dPmo);
    // The notes keep their typed line breaks; encodeMotorRecord adds the CR LF.
    r.notes = t.Uwagi;
    return r;
}

MotorFieldTexts motorFieldsFromRecord(const MotorRecord &r, const QLocale &locale)
{
    auto shown = [&](float value) { return common::text::general(value, locale); };
    MotorFieldTexts t;
    t.U = shown(r.U);
    t.f = shown(r.f);
    // p is an integer, so it is shown without locale formatting.
    t.p = QString::number(r.p);
    t.R1 = shown(r.R1);
    t.L1 = shown(r.L1);
    t.R2 = shown(r.R2);
    t.L2 = shown(r.L2);
    t.Rfe = shown(r.Rfe);
    t.Lmi = shown(r.Lmi);
    t.dPmo = shown(r.dPmo);
    // The blanks that pad the notes to the record's 300 bytes are no part
    // of them: left in the box they would fill it, and nothing typed after
    // them would fit.
    qsizetype end = r.notes.size();
    // This also removes blanks the user typed at the very end. For example, "abc" followed by 297
    // blanks comes back as "abc".
    while (end > 0 && r.notes.at(end - 1) == u' ')
        --end;
    t.Uwagi = r.notes.left(end);
    return t;
}

} // namespace velmora
