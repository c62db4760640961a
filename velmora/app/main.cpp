// SPDX-License-Identifier: GPL-3.0-or-later
// Velmora: static characteristics of a three-phase induction motor.
// The program reads no command line and works in the folder current at start.
#include "common/chrome/font_notice.h"
#include "common/chrome/form_layout.h"
#include "common/records/files.h"
#include "common/records/work_folder.h"
#include "common/ui/qt_prompts.h"
#include "common/ui/translations.h"
#include "common/ui/work_folder_notice.h"
#include "velmora/app/FrmStart.h"
#include "velmora/app/frmMain.h"
#include "velmora/app/icons.h"
#include "velmora/app/session.h"
#include "velmora/model/velmora_model.h"

#include "common/ui/application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before any thread or file: a write cut short by a signal leaves no temporary.
    common::records::installWriteGuards();
    common::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setWindowIcon(velmora::icons::program());
    QApplication::setFont(common::chrome::layout::windowFont());
    // Lets the desktop match the windows to the program's menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.edu.velmora.Velmora"));
    common::ui::installPolishTranslations(app);

    velmora::VelmoraModel model;
    common::ui::QtPrompts prompts;
    velmora::Session session(model, prompts);

    const common::records::StartFolder start = common::records::startFolder();
    const QString fontProblem = common::chrome::windowFontProblem();
    auto *splash = new velmora::FrmStart(model, start.path);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    velmora::frmMain mainWindow(session);
    QObject::connect(splash, &velmora::FrmStart::timeUp, &mainWindow, [&mainWindow, &session, &start, &fontProblem] {
        mainWindow.showMaximized();
        common::ui::noteMissingWorkFolder(session.prompts, &mainWindow, start.problem);
        common::chrome::noteMissingFont(session.prompts, &mainWindow, fontProblem);
    });
    return app.exec();
}
