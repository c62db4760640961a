// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/action_table.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace common::ui {

// Turns each row into a QAction owned by owner and added to it, so its key works without menus,
// appends it to its menu in table order and returns all actions in table order. Toolbar rows are
// only gathered in the loop and placed afterwards, sorted by toolbarPlace.
QList<QAction *> buildActions(QWidget *owner, std::span<const ActionRow> rows, QToolBar *toolbar)
{
    QList<QAction *> actions;
    std::vector<std::pair<int, const ActionRow *>> onToolbar;
    for (const ActionRow &row : rows) {
        auto *action = new QAction(row.icon, row.text, owner);
        action->setObjectName(QString::fromLatin1(row.name));
        if (!row.key.isEmpty())
            action->setShortcut(row.key);
        if (!row.caption.isEmpty())
            action->setIconText(row.caption);
        if (row.checkable) {
            action->setCheckable(true);
            action->setChecked(row.checked);
        }
        action->setEnabled(row.enabled);
        if (row.slot)
            QObject::connect(action, &QAction::triggered, owner, [slot = row.slot] { slot(); });
        owner->addAction(action);
        if (row.menu) {
            if (row.separatorBefore)
                row.menu->addSeparator();
            row.menu->addAction(action);
        }
        if (toolbar && row.toolbarPlace >= 0) {
            action->setToolTip(!row.toolTip.isEmpty() ? row.toolTip : action->iconText());
            onToolbar.emplace_back(row.toolbarPlace, &row);
        }
        if (row.keep)
            *row.keep = action;
        actions.append(action);
    }
    // A stable sort keeps equal places in table order: places 2, 1, 1 put the second row first,
    // then the third, then the first.
    std::stable_sort(onToolbar.begin(), onToolbar.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[place, row] : onToolbar) {
        // The row's index, taken from its address, is also its action's index, since one action
        // was appended per row.
        QAction *action = actions[int(row - rows.data())];
        toolbar->addAction(action);
        if (QWidget *button = toolbar->widgetForAction(action); button && row->button)
            button->setObjectName(QString::fromLatin1(row->button));
    }
    return actions;
}

} // namespace common::ui
