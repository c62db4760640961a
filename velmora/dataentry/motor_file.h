// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The .ch1 motor data file: one 340-byte little-endian record, mark 44, the
// ten motor values (inductances in mH, as typed) and 300 bytes of notes in
// Windows-1250 padded with blanks. Only the first 340 bytes of a file count.
#include "velmora/dataentry/motor_fields.h"

#include "common/messages/message.h"
#include "common/records/files.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace velmora {

inline constexpr int kMotorRecordSize = 340;
inline constexpr int16_t kMotorFileMark = 44;
inline constexpr int kMotorNotesSize = 300;

struct MotorRecord {
    float U = 0, f = 0;
    int16_t p = 0;
    float R1 = 0, L1 = 0, R2 = 0, L2 = 0, Rfe = 0, Lmi = 0, dPmo = 0;  // L in mH
    QString notes;  // all 300 characters as stored, trailing blanks included
};

// The record as 340 bytes; notes with CR LF line breaks, cut or padded with
// blanks to 300.
QByteArray encodeMotorRecord(const MotorRecord &record);

// The bytes `notes` takes in the record: a line break is stored as CR LF,
// so it counts twice.
int storedNotesLength(const QString &notes);

// The longest beginning of `notes` that the record holds whole; a line break
// or a character is never cut in half.
QString notesThatFit(const QString &notes);

// nullopt for fewer than 340 bytes or a mark other than 44.
std::optional<MotorRecord> decodeMotorRecord(const QByteArray &bytes);

// " Niewłaściwy format pliku!" titled " Błąd pliku.", error icon.
common::messages::Message motorFileFormatFault();

// The refusal of notes holding characters a .ch1 cannot hold (outside
// Windows-1250), naming them; nullopt when every character fits.
std::optional<common::messages::Message> notesCharacterFault(const QString &notes);

// The file's record, or the format fault for a missing, short or foreign
// file; a file that could not be read (a read error) gives the reason
// instead, under the same title.
std::variant<MotorRecord, common::messages::Message> loadMotorFile(const QString &path);

// Writes the record atomically; on failure `error` of the result says why.
common::records::WriteResult saveMotorFile(const QString &path, const MotorRecord &record);

// The record of dialog fields that passed validateMotorFields (with any
// lowest Rfe): numbers read in `locale`, p rounded half to even.
MotorRecord motorRecordFromFields(const MotorFieldTexts &texts, const QLocale &locale);

// The dialog fields of a loaded record: numbers in `locale`, the notes
// without the blanks that pad them to 300.
MotorFieldTexts motorFieldsFromRecord(const MotorRecord &record, const QLocale &locale);

} // namespace velmora
