// SPDX-License-Identifier: GPL-3.0-or-later
// The .ch2 drive data file: decoding any bytes, writing the record back, and
// what opening a file leads to (the data dialog filled from it, then "OK").
#include "fuzz/fuzz_support.h"
#include "dravik/data/drive_checks.h"
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_form.h"

#include <QDir>

using namespace dravik;
using vdfuzz::require;

namespace {

constexpr int kToffOffset = 50;  // the one narrowed field: a NaN there may change its bits

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = vdfuzz::bytesOf(data, size, 4096);

    DriveData drive;
    drive.resetToStartupDefaults(QDir::tempPath());
    const DriveData untouched = drive;
    if (!decodeDriveData(bytes, drive)) {
        require(encodeDriveData(drive) == encodeDriveData(untouched), "a refused file changed the drive data");
        return 0;
    }
    require(bytes.size() >= kDriveFileBytes, "a short file decoded");

    // Every stored field goes back to the bytes it came from.
    const QByteArray encoded = encodeDriveData(drive);
    require(encoded.size() == kDriveFileBytes, "an encoded record is not 210 bytes");
    for (int i = 0; i < kDriveFileBytes; ++i) {
        if (encoded[i] == bytes[i])
            continue;
        require(i >= kToffOffset && i < kToffOffset + 4 && std::isnan(drive.Toff),
                "a drive field is not written back as it was read");
    }

    // Opening the file shows the data dialog on it; "OK" checks and commits.
    drive.DataEntered = kYes;
    static const QLocale polish(QLocale::Polish, QLocale::Poland);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QLocale *locale : {&polish, &english}) {
        const DriveForm form = driveFormFromData(drive, *locale);
        DriveData committed = drive;
        (void)acceptDriveData(form, *locale, committed);
    }
    return 0;
}
