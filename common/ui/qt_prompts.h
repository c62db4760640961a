// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "common/ui/prompts.h"

#include <QString>

namespace common::ui {

class QtPrompts final : public Prompts {
public:
    // `workFolder` is where a printout into a PDF file goes unless the user
    // picks another file; the programs work in the folder they start in.
    explicit QtPrompts(QString workFolder = currentFolder());

    Answer message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                   Buttons buttons) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &folder) override;
    SaveChoice saveFileName(QWidget *parent, const QString &title, const QString &filter,
                            const QString &folder) override;
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt,
                                 const QString &initial, const QString &hint) override;
    // False without starting anything when the desktop has no application
    // for the file's type.
    bool openWithDesktop(const QString &path) override;
    static bool hasDesktopApplication(const QString &path);
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool printerSetup(QWidget *parent, QPrinter &printer, const QString &title) override;

    // The caption of the printer set-up's confirming button: it takes the
    // settings, it does not print.
    static QString printerSetupAcceptText();

    // A file-type filter as the file dialogs take it ("Opis (*.a);;..."),
    // from either that form or the pairs "Opis|*.a|..." some of the
    // programs' texts are written in.
    static QString dialogFilter(const QString &filter);

    // The width a dialog needs for the window manager to show `title` whole
    // beside its icon and buttons, estimated from the bold window font.
    static int titleRoom(const QWidget *window, const QString &title);

private:
    static QString currentFolder();

    QString m_workFolder;
};

} // namespace common::ui
