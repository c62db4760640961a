// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted stand-in for the Prompts of the programs: records every call and
// answers from queues filled by the test. A test scripts every question and
// every file dialog it expects (an empty name in `fileNames` cancels a
// dialog); one asked with nothing left in its queue fails the running test,
// naming what was asked, and is answered the safe way: "Nie" to a question, a
// cancel to a file dialog. Otherwise an empty queue answers Ok for a message
// with an OK button, nullopt for input and true for the rest; a save dialog
// reports the filter's first file type chosen, as the real one opens with it,
// unless `fileTypes` says otherwise.
#include "common/ui/prompts.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace testing_support {

struct PromptCall {
    enum class Kind { Message, OpenFile, SaveFile, Input, OpenWithDesktop, StartProgram, PrinterSetup };
    Kind kind;
    common::ui::Icon icon = common::ui::Icon::Information;
    common::ui::Buttons buttons = common::ui::Buttons::Ok;
    QString title;
    QString text;    // message text, input prompt, file filter, or the path / program
    QString folder;  // initial folder, input's initial text, or the arguments joined by blanks
    QString hint;    // the input's line under its field
};

class FakePrompts final : public common::ui::Prompts {
public:
    std::vector<PromptCall> calls;
    std::deque<common::ui::Answer> answers;
    std::deque<QString> fileNames;
    std::deque<QString> fileTypes;  // chosen in the save dialogs, in the dialog's form "Opis (*.x)"
    std::deque<std::optional<QString>> inputs;
    std::deque<bool> results;  // openWithDesktop, startProgram, printerSetup

    common::ui::Answer message(QWidget *parent, common::ui::Icon icon, const QString &title,
                               const QString &text, common::ui::Buttons buttons) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &folder) override;
    common::ui::SaveChoice saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                        const QString &folder) override;
    std::optional<QString> input(QWidget *parent, const QString &title, const QString &prompt,
                                 const QString &initial, const QString &hint) override;
    bool openWithDesktop(const QString &path) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool printerSetup(QWidget *parent, QPrinter &printer, const QString &title) override;

    // The calls of one kind, in order.
    std::vector<PromptCall> callsOf(PromptCall::Kind kind) const;
    const PromptCall *lastMessage() const;

private:
    bool nextResult();
};

} // namespace testing_support
