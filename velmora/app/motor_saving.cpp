// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/motor_saving.h"

#include "common/ui/save_flow.h"
#include "velmora/app/session.h"

namespace velmora {

QString motorFileFilter() { return QStringLiteral("Plik danych (*.ch1)"); }

bool saveMotorRecordAs(Session &session, QWidget *parent, const MotorRecord &record)
{
    // The save dialog starts in the model's work folder.
    const common::ui::SaveRequest request{QStringLiteral("Zapisz jako..."), motorFileFilter(),
                                          session.model.WorkFolder};
    const QString written = common::ui::saveAs(session.prompts, parent, request, [&record](const QString &path) {
        return common::ui::writeFailure(path, saveMotorFile(path, record));
    });
    // Empty means cancelled, declined replacement or a failed write, already reported; the session
    // stays as it was.
    if (written.isEmpty())
        return false;
    // After this, motorDataUnsaved is false while acceptedMotor encodes the same as record.
    session.motorInFile = encodeMotorRecord(record);
    return true;
}

} // namespace velmora
