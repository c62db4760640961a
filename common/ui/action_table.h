// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of a window as one table. Each row becomes one QAction, which
// is the menu item and the toolbar button alike: the two share the key, the
// tooltip and the enabled state, and either runs the row's slot. A window
// builds its table once; nothing dispatches on names.
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

namespace common::ui {

struct ActionRow {
    // The action's objectName: the menu item's name where the command has one.
    const char *name;
    // The menu item's text, with its & mnemonic.
    QString text;
    QKeySequence key = {};
    // The menu listing the command (none: toolbar or key only), in the
    // table's order, and whether a separator comes before it there.
    QMenu *menu = nullptr;
    bool separatorBefore = false;
    // On the toolbar: the place from the left (-1: not there), the button's
    // objectName, the caption under or beside the picture (none: taken from
    // the text) and the tooltip (none: the caption).
    int toolbarPlace = -1;
    const char *button = nullptr;
    QString caption = {};
    QString toolTip = {};
    QIcon icon = {};
    // A check mark, and whether it is set at the start.
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    std::function<void()> slot = {};
    // Where the window keeps the action to change it later, if it does.
    QAction **keep = nullptr;
};

// Makes one action per row, owned by `owner`, which answers its key even
// while the menus and the toolbar are hidden; lists it in its menu and on
// `toolbar` at its place, the button named as the row says. Returns the
// actions in the table's order.
QList<QAction *> buildActions(QWidget *owner, std::span<const ActionRow> rows, QToolBar *toolbar = nullptr);

} // namespace common::ui
