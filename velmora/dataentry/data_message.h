#pragma once
// A message the data dialog shows for its entries: a refusal (error icon) or a
// note that lets the run start (information icon), with the tab to select and
// the field to focus.
#include <QString>

namespace velmora {

enum class MessageIcon { Error, Information };

struct DataMessage {
    QString text;   // may hold carriage returns as line breaks
    QString title;
    MessageIcon icon = MessageIcon::Error;
    int tab = 0;    // tab index 1..6 of the data dialog to select, 0 for none
    QString field;  // objectName of the text box to focus, empty for none
    // The range checks select their tab before the message box appears; the
    // motor-field checks show the message first.
    bool selectTabFirst = false;
};

} // namespace velmora
