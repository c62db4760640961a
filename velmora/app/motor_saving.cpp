// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/motor_saving.h"

#include "common/chrome/window_helpers.h"
#include "common/ui/file_types.h"
#include "velmora/app/session.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

using common::ui::Answer;
using common::ui::Buttons;
using common::ui::Icon;

QString motorFileFilter() { return QStringLiteral("Plik danych (*.ch1)"); }

bool saveMotorRecordAs(Session &session, QWidget *parent, const MotorRecord &record)
{
    const common::ui::SaveChoice choice = session.prompts.saveFileName(
        parent, QStringLiteral("Zapisz jako..."), motorFileFilter(), session.model.WorkFolder);
    const QString path = common::ui::withTypeSuffix(choice.path, choice.fileType);
    if (path.isEmpty() || !common::chrome::replaceable(session.prompts, parent, path))
        return false;
    if (common::chrome::fileExists(path)) {
        const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        const Answer answer = session.prompts.message(
            parent, Icon::Question, QStringLiteral(" Pytanie."),
            QStringLiteral(" Plik ") + full + QStringLiteral(" już istnieje.\n Czy zamienić istniejący plik?"),
            Buttons::YesNo);
        if (answer != Answer::Yes)
            return false;
    }
    // The new file replaces the old one only once it is completely written.
    const common::records::WriteResult written = saveMotorFile(path, record);
    if (!written.ok) {
        session.prompts.message(parent, Icon::Error, common::records::writeFailureTitle(),
                                common::records::writeFailureMessage(path, written));
        return false;
    }
    session.motorInFile = encodeMotorRecord(record);
    return true;
}

} // namespace velmora
