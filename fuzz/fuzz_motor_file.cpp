// SPDX-License-Identifier: GPL-3.0-or-later
// The .ch1 motor data file: decoding any bytes, and what opening a file does
// with the record (the dialog's fields in the user's locale, their checks,
// and saving them again).
#include "fuzz/fuzz_support.h"
#include "velmora/dataentry/motor_file.h"
#include "velmora/dataentry/motor_fields.h"

#include "common/text/numbers.h"

using namespace velmora;
using vdfuzz::require;

namespace {

// A finite value shown in a field must read back as nearly the same value
// (the field shows at most seven significant digits).
void checkShown(float stored, const QString &shown, const QLocale &locale)
{
    const std::optional<float> read = common::text::parseFloat(shown, locale);
    if (!std::isfinite(stored))
        return;
    require(read.has_value(), "a finite motor value is shown as text that is no number");
    const double tolerance = std::max(1e-6 * std::fabs(double(stored)), 1.5e-45);
    require(std::fabs(double(*read) - double(stored)) <= tolerance,
            "a motor value shown in a field reads back as another number");
}

void checkLocale(const MotorRecord &record, const QLocale &locale)
{
    const MotorFieldTexts fields = motorFieldsFromRecord(record, locale);
    require(fields.Uwagi == record.notes, "the notes change on the way into the dialog");
    checkShown(record.U, fields.U, locale);
    checkShown(record.f, fields.f, locale);
    checkShown(record.R1, fields.R1, locale);
    checkShown(record.L1, fields.L1, locale);
    checkShown(record.R2, fields.R2, locale);
    checkShown(record.L2, fields.L2, locale);
    checkShown(record.Rfe, fields.Rfe, locale);
    checkShown(record.Lmi, fields.Lmi, locale);
    checkShown(record.dPmo, fields.dPmo, locale);

    // Opening then "OK" or "Zapisz": the checks and, when they pass, the record saved.
    (void)validateMotorFields(fields, locale, MotorCheck::Running);
    if (!validateMotorFields(fields, locale, MotorCheck::Saving)) {
        const MotorRecord again = motorRecordFromFields(fields, locale);
        require(again.p == record.p, "p changes between opening and saving");
        const QByteArray bytes = encodeMotorRecord(again);
        require(bytes.size() == kMotorRecordSize, "a saved record is not 340 bytes");
        require(decodeMotorRecord(bytes).has_value(), "a saved record does not open");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = vdfuzz::bytesOf(data, size, 4096);
    const std::optional<MotorRecord> record = decodeMotorRecord(bytes);
    if (!record)
        return 0;
    require(bytes.size() >= kMotorRecordSize, "a short file decoded");

    // Encoding the decoded record gives a record that decodes to the same numbers.
    const QByteArray encoded = encodeMotorRecord(*record);
    require(encoded.size() == kMotorRecordSize, "an encoded record is not 340 bytes");
    require(encoded.left(2) == bytes.left(2), "the format mark changes");
    const std::optional<MotorRecord> again = decodeMotorRecord(encoded);
    require(again.has_value(), "an encoded record does not decode");
    require(again->p == record->p, "p changes in a round trip");
    const float before[] = {record->U, record->f, record->R1, record->L1, record->R2,
                            record->L2, record->Rfe, record->Lmi, record->dPmo};
    const float after[] = {again->U, again->f, again->R1, again->L1, again->R2,
                           again->L2, again->Rfe, again->Lmi, again->dPmo};
    for (size_t i = 0; i < std::size(before); ++i)
        require(vdfuzz::sameFloat(before[i], after[i]), "a motor value changes in a round trip");
    require(encoded.mid(2, 38) == bytes.mid(2, 38) || std::isnan(record->U) || std::isnan(record->f)
                || std::isnan(record->R1) || std::isnan(record->L1) || std::isnan(record->R2)
                || std::isnan(record->L2) || std::isnan(record->Rfe) || std::isnan(record->Lmi)
                || std::isnan(record->dPmo),
            "the numeric part of a record is not written back as it was read");

    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    checkLocale(*record, polish);
    checkLocale(*record, english);
    return 0;
}
