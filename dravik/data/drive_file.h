// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drive data file (.ch2): one 210-byte little-endian record, the format
// mark 122 first, then every stored DriveData field as held (Toff narrowed to
// single, Eps as double). Run state, the results name and the derived
// quantities are not stored.
#include "common/records/files.h"
#include "dravik/data/drive_data.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace dravik {

inline constexpr int kDriveFileBytes = 210;
inline constexpr qint16 kDriveFileMark = 122;

// Texts of the file commands.
inline const QString kDriveFileFilter = QStringLiteral("Plik danych (*.ch2)|*.ch2");
inline const QString kFormatFaultMessage = QStringLiteral(" Niewłaściwy format pliku!");
inline const QString kFormatFaultTitle = QStringLiteral(" Błąd pliku.");
inline const QString kSaveWithoutDataMessage = QStringLiteral(" Przed zapisem należy wprowadzić dane.");
inline const QString kSaveWithoutDataTitle = QStringLiteral(" Błąd zapisu");

QByteArray encodeDriveData(const DriveData &data);

// Copies every stored field into `data` (Toff widened to double). False, with
// `data` untouched, when the bytes are fewer than a record, do not start
// with the format mark, or hold a mode, flag or selector position that no
// window of the program sets.
bool decodeDriveData(const QByteArray &bytes, DriveData &data);

// Reads the file into `data` and marks the data entered. False, with `data`
// untouched, for a missing, unreadable, short or foreign file: the caller
// reports kFormatFaultMessage titled kFormatFaultTitle, or, when the file
// could not be read (a read error) and `readProblem` is given, the Polish
// reason left there.
bool loadDriveDataFile(const QString &path, DriveData &data, QString *readProblem = nullptr);

// The names of the record's fields after the format mark, in its order
// (Pn, Uan, ..., RectFrequency).
QStringList driveFileFieldNames();

// Sets the field `name` of the record to the number `text` in `locale`, in
// the unit and type the file holds it (Pn in W, Laa in H; flags -1 or 0;
// modes and selector positions by their numbers). nullopt when done;
// otherwise the Polish refusal naming the field, and `data` is unchanged: a
// text that is no number, a value the field's type cannot hold, or a flag,
// mode or position that no window of the program sets.
std::optional<QString> setDriveFileField(DriveData &data, const QString &name, const QString &text,
                                         const QLocale &locale);

// Writes the record as the whole file, atomically.
common::records::WriteResult saveDriveDataFile(const QString &path, const DriveData &data);

} // namespace dravik
