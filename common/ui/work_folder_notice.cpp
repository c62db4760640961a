// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/work_folder_notice.h"

#include "common/records/work_folder.h"

#include <QTimer>
#include <QWidget>

namespace common::ui {

void noteMissingWorkFolder(Prompts &prompts, QWidget *window, const QString &problem)
{
    if (problem.isEmpty())
        return;
    // A zero-delay timer runs after the events already queued. It is tied to `window`, so it is
    // dropped if `window` is destroyed first. `prompts` is captured by reference and must outlive
    // the call.
    QTimer::singleShot(0, window, [&prompts, window, problem] {
        prompts.message(window, Icon::Warning, common::records::workFolderTitle(),
                        common::records::noWorkFolderNotice(problem));
    });
}

} // namespace common::ui
