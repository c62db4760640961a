// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/drive_file_commands.h"

#include "common/chrome/window_helpers.h"
#include "common/ui/file_types.h"
#include "dravik/app/FrmDane.h"
#include "dravik/app/session.h"
#include "dravik/data/drive_file.h"

namespace dravik {

using common::ui::Answer;
using common::ui::Buttons;
using common::ui::Icon;

void saveDriveDataAs(Session &session, QWidget *parent)
{
    if (session.data.DataEntered == kNo) {
        session.prompts.message(parent, Icon::Error, kSaveWithoutDataTitle, kSaveWithoutDataMessage);
        return;
    }
    const common::ui::SaveChoice choice =
        session.prompts.saveFileName(parent, QStringLiteral("Zapisz jako..."), kDriveFileFilter, session.data.WorkFolder);
    const QString path = common::ui::withTypeSuffix(choice.path, choice.fileType);
    if (path.isEmpty() || !common::chrome::replaceable(session.prompts, parent, path))
        return;
    if (common::chrome::fileExists(path)
        && session.prompts.message(parent, Icon::Question, QStringLiteral(" Pytanie."), overwriteQuestion(path),
                                   Buttons::YesNo)
               != Answer::Yes)
        return;
    // The new file replaces the old one only once it is completely written,
    // so a failed save leaves the earlier file as it was.
    const common::records::WriteResult written = saveDriveDataFile(path, session.data);
    if (!written.ok)
        session.prompts.message(parent, Icon::Error, common::records::writeFailureTitle(),
                                common::records::writeFailureMessage(path, written));
}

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
