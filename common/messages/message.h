// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the engine has to tell the user: a refusal, a warning or a note, and
// where in the dialog the user should be taken to put it right. The engine
// says what; the windows decide how it is shown (a message box, with its
// icon chosen in common/ui) and the command-line tools print the text.
#include <QString>

#include <optional>

namespace common::messages {

enum class MessageKind { Error, Warning, Information };

struct Message {
    QString text;  // may hold carriage returns as line breaks
    QString title;
    MessageKind kind = MessageKind::Error;
    // The page (or tab) of the dialog to show, numbered as that dialog
    // numbers them; none leaves the page as it is.
    std::optional<int> page;
    QString field;  // objectName of the control to focus; empty keeps the focus
    // Whether the page is shown before the message box rather than after it.
    bool pageFirst = false;
};

} // namespace common::messages
