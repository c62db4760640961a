// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_prompts.h"

#include "common/ui/file_types.h"

#include <gtest/gtest.h>

using common::ui::Answer;
using common::ui::Buttons;
using common::ui::Icon;

namespace testing_support {

// Each message is recorded first, then answered from the front of `answers`; folder and hint stay
// empty since a message has neither.
Answer FakePrompts::message(QWidget *, Icon icon, const QString &title, const QString &text, Buttons buttons)
{
    calls.push_back({PromptCall::Kind::Message, icon, buttons, title, text, {}, {}});
    if (!answers.empty()) {
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Only an unscripted yes/no question fails the test and gets No; any other button set is
    // answered Ok without a failure.
    if (buttons == Buttons::YesNo) {
        ADD_FAILURE() << "Unscripted question \"" << title.toStdString() << "\": " << text.toStdString()
                      << " (answered Nie)";
        return Answer::No;
    }
    return Answer::Ok;
}

QString FakePrompts::openFileName(QWidget *, const QString &title, const QString &filter, const QString &folder)
{
    calls.push_back({PromptCall::Kind::OpenFile, Icon::Information, Buttons::Ok, title, filter, folder, {}});
    // A queued empty name also cancels, but without failing the test; only an empty queue counts
    // as unscripted.
    if (fileNames.empty()) {
        ADD_FAILURE() << "Unscripted open dialog \"" << title.toStdString() << "\" (cancelled)";
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

common::ui::SaveChoice FakePrompts::saveFileName(QWidget *, const QString &title, const QString &filter,
                                                 const QString &folder)
{
    common::ui::SaveChoice choice;
    // The file type is taken before the name, so a scripted type is used up even when the name
    // queue turns out empty.
    if (!fileTypes.empty()) {
        choice.fileType = fileTypes.front();
        fileTypes.pop_front();
    } else {
        // With no scripted type, the filter's first type is reported; value(0) gives an empty type
        // when the filter lists none.
        choice.fileType = common::ui::fileTypes(filter).value(0);
    }
    calls.push_back({PromptCall::Kind::SaveFile, Icon::Information, Buttons::Ok, title, filter, folder, {}});
    if (fileNames.empty()) {
        ADD_FAILURE() << "Unscripted save dialog \"" << title.toStdString() << "\" (cancelled)";
        return {};
    }
    choice.path = fileNames.front();
    fileNames.pop_front();
    return choice;
}

std::optional<QString> FakePrompts::input(QWidget *, const QString &title, const QString &prompt,
                                          const QString &initial, const QString &hint)
{
    calls.push_back({PromptCall::Kind::Input, Icon::Question, Buttons::Ok, title, prompt, initial, hint});
    // An empty queue cancels silently here, and a queued nullopt cancels the same way.
    if (inputs.empty())
        return std::nullopt;
    const std::optional<QString> text = inputs.front();
    inputs.pop_front();
    return text;
}

bool FakePrompts::openWithDesktop(const QString &path)
{
    calls.push_back({PromptCall::Kind::OpenWithDesktop, Icon::Information, Buttons::Ok, {}, path, {}, {}});
    return nextResult();
}

bool FakePrompts::startProgram(const QString &program, const QStringList &arguments)
{
    // Arguments are stored joined by single blanks in `folder`, so an argument holding a blank
    // cannot be split back out.
    calls.push_back({PromptCall::Kind::StartProgram, Icon::Information, Buttons::Ok, {}, program,
                     arguments.join(u' '), {}});
    return nextResult();
}

bool FakePrompts::printerSetup(QWidget *, QPrinter &, const QString &title)
{
    calls.push_back({PromptCall::Kind::PrinterSetup, Icon::Information, Buttons::Ok, title, {}, {}, {}});
    return nextResult();
}

std::vector<PromptCall> FakePrompts::callsOf(PromptCall::Kind kind) const
{
    // Returns copies, so later calls leave the returned list as it is.
    std::vector<PromptCall> out;
    for (const PromptCall &call : calls) {
        if (call.kind == kind)
            out.push_back(call);
    }
    return out;
}

const PromptCall *FakePrompts::lastMessage() const
{
    // Searching from the back finds the newest message; the pointer goes stale once another call
    // is pushed and `calls` grows.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->kind == PromptCall::Kind::Message)
            return &*it;
    }
    return nullptr;
}

bool FakePrompts::nextResult()
{
    // Unscripted actions succeed by default, so tests script only failures.
    if (results.empty())
        return true;
    const bool result = results.front();
    results.pop_front();
    return result;
}

} // namespace testing_support
