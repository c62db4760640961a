// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader hears of a window, read through Qt's accessibility
// tree as assistive technology reads it.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace testing_support {

inline QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// A control the user fills in or moves through: a text, number or list
// field, or any other control that takes the keyboard and is no button or
// bar of its own.
inline bool isField(QWidget *widget)
{
    if (widget->isWindow() || widget->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QTabBar *>(widget) || qobject_cast<QMenuBar *>(widget)
        || qobject_cast<QToolBar *>(widget))
        return false;
    // The scroll bars of a list or a text box belong to it.
    if (qobject_cast<QScrollBar *>(widget) && widget->parentWidget()
        && widget->parentWidget()->objectName().startsWith(QLatin1String("qt_scrollarea")))
        return false;
    if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget)
        || qobject_cast<QComboBox *>(widget) || qobject_cast<QAbstractSlider *>(widget))
        return true;
    // A line edit inside a spin or combo box is named with its box.
    if (widget->parentWidget() && (qobject_cast<QAbstractSpinBox *>(widget->parentWidget())
                                   || qobject_cast<QComboBox *>(widget->parentWidget())))
        return false;
    return widget->focusPolicy() != Qt::NoFocus;
}

// What a screen reader could not name under `root`: toolbar buttons whose
// name is not their tooltip, and fields without a name. Each entry reads
// "objectName (class): name heard".
inline QStringList unnamedControls(QWidget *root)
{
    QStringList faults;
    const auto describe = [](QWidget *w) {
        return QStringLiteral("%1 (%2): \"%3\"").arg(w->objectName(), QLatin1String(w->metaObject()->className()),
                                                      accessibleName(w));
    };
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (auto *button = qobject_cast<QToolButton *>(widget); button && qobject_cast<QToolBar *>(button->parentWidget())) {
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            const QString tip = button->defaultAction() ? button->defaultAction()->toolTip() : button->toolTip();
            if (tip.isEmpty() || accessibleName(button) != tip)
                faults << describe(button) + QStringLiteral(" tooltip \"%1\"").arg(tip);
            continue;
        }
        if (isField(widget) && accessibleName(widget).trimmed().isEmpty())
            faults << describe(widget);
    }
    return faults;
}

} // namespace testing_support
