// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of Dravik: its window icon and the toolbar images, drawn here
// so that the program carries no image files.
#include <QIcon>
#include <QString>

namespace dravik::icons {

QIcon program();

// The toolbar picture for a button key: the main window's "Dane", "Open",
// "Save", "Przebiegi", "Rd", "Info", "Exit", and the chart window's "ChD",
// "SaveImage" and "Compare".
QIcon toolbar(const QString &key);

} // namespace dravik::icons
