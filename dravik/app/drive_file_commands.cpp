// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/drive_file_commands.h"

#include "common/ui/save_flow.h"
#include "dravik/app/FrmDane.h"
#include "dravik/app/session.h"
#include "dravik/data/drive_file.h"

namespace dravik {

using common::ui::Icon;

// Refuses with an error while no drive data has been entered. Otherwise it asks for a path in the
// work folder, and the writer turns the result of saveDriveDataFile for that path into the failure
// that saveAs reports.
void saveDriveDataAs(Session &session, QWidget *parent)
{
    if (session.data.DataEntered == kNo) {
        session.prompts.message(parent, Icon::Error, kSaveWithoutDataTitle, kSaveWithoutDataMessage);
        return;
    }
    const common::ui::SaveRequest request{QStringLiteral("Zapisz jako..."), kDriveFileFilter, session.data.WorkFolder};
    common::ui::saveAs(session.prompts, parent, request, [&session](const QString &path) {
        return common::ui::writeFailure(path, saveDriveDataFile(path, session.data));
    });
}

// An empty path means the question was cancelled. A read failure shows the reader's own
// explanation, or the general format message when the reader gave none. Both cases return nullptr
// and open no dialog.
FrmDane *openDriveDataFile(Session &session, QWidget *parent)
{
    const QString path =
        session.prompts.openFileName(parent, QStringLiteral("Otwórz"), kDriveFileFilter, session.data.WorkFolder);
    if (path.isEmpty())
        return nullptr;
    QString readProblem;
    if (!loadDriveDataFile(path, session.data, &readProblem)) {
        session.prompts.message(parent, Icon::Error, kFormatFaultTitle,
                                readProblem.isEmpty() ? kFormatFaultMessage : readProblem);
        return nullptr;
    }
    return FrmDane::open(session, parent);
}

} // namespace dravik
