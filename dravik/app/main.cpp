// SPDX-License-Identifier: GPL-3.0-or-later
// Dravik: transients of a separately excited DC motor drive.
// The program reads no command line and works in the folder current at start.
#include "common/chrome/font_notice.h"
#include "common/chrome/form_layout.h"
#include "common/records/files.h"
#include "common/records/work_folder.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/translations.h"
#include "common/ui/work_folder_notice.h"
#include "dravik/app/FrmStart.h"
#include "dravik/app/frmMain.h"
#include "dravik/app/icons.h"
#include "dravik/app/session.h"

#include "common/ui/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before any thread or file: a write cut short by a signal leaves no temporary.
    common::records::installWriteGuards();
    common::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dravik"));
    QApplication::setWindowIcon(dravik::icons::program());
    QApplication::setFont(common::chrome::layout::windowFont());
    // Lets the desktop match the windows to the program's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.edu.velmora.Dravik"));
    common::ui::installPolishTranslations(app);

    // The drive data live here for the whole run; the windows reach them
    // through the session.
    dravik::DriveData data;
    dravik::PlotSelection plot;
    common::ui::QtPrompts prompts;
    dravik::Session session(data, plot, prompts);
    const common::records::StartFolder start = common::records::startFolder();
    const QString fontProblem = common::chrome::windowFontProblem();
    auto *splash = new dravik::FrmStart(session, start.path);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    dravik::frmMain mainWindow(session);
    QObject::connect(splash, &dravik::FrmStart::finished, &mainWindow, [&mainWindow, &session, &start, &fontProblem] {
        mainWindow.showMaximized();
        common::ui::noteMissingWorkFolder(session.prompts, &mainWindow, start.problem);
        common::chrome::noteMissingFont(session.prompts, &mainWindow, fontProblem);
    });
    splash->show();
    splash->activateWindow();
    return app.exec();
}
