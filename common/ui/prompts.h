// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every modal interaction with the user goes through Prompts: message boxes,
// file dialogs, the input box, opening a file with the desktop's registered
// application, starting a helper program and the printer set-up dialog. The
// programs use QtPrompts; tests use a scripted fake.
#include "common/messages/message.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class QPrinter;

namespace common::ui {

enum class Icon { Error, Warning, Information, Question };
// YesNo is for the questions asked before something is replaced or
// deleted: "Nie" is the default button, so Return and Escape keep the file.
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// What a save dialog returned: the name as the user gave it (empty when
// cancelled) and the file type chosen in its list, one entry of the filter
// in the dialog's own form ("Dokument PDF (*.pdf)").
struct SaveChoice {
    QString path;
    QString fileType;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                           Buttons buttons = Buttons::Ok) = 0;
    // Empty string when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &folder) = 0;
    virtual SaveChoice saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                    const QString &folder) = 0;
    // nullopt when cancelled. `hint`, when not empty, is one line under the
    // field saying what the answer may hold.
    virtual std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt,
                                         const QString &initial, const QString &hint) = 0;
    // Opens a file with the desktop's registered application; false on failure.
    virtual bool openWithDesktop(const QString &path) = 0;
    // Starts a program detached; false when it could not be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // The printer set-up dialog; false when cancelled.
    virtual bool printerSetup(QWidget *parent, QPrinter &printer, const QString &title) = 0;
};

// The icon of the message box that shows an engine's message of this kind.
constexpr Icon iconFor(common::messages::MessageKind kind)
{
    switch (kind) {
    case common::messages::MessageKind::Warning: return Icon::Warning;
    case common::messages::MessageKind::Information: return Icon::Information;
    case common::messages::MessageKind::Error: break;
    }
    return Icon::Error;
}

// An engine's message in a message box with an OK button; what the box does
// with the page and the field is up to the window.
inline Answer showMessage(Prompts &prompts, QWidget *parent, const common::messages::Message &message)
{
    return prompts.message(parent, iconFor(message.kind), message.title, message.text);
}

} // namespace common::ui
