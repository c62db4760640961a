// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the program: its window icon and the toolbar's image list,
// drawn here so that the program carries no image files.
#include <QIcon>
#include <QString>

namespace velmora::icons {

QIcon program();

// The toolbar picture for a button key: "New", "Open", "Excel", "druk",
// "info" or "exit".
QIcon toolbar(const QString &key);

} // namespace velmora::icons
