// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of every window test: finds the programs' windows and controls by
// objectName, drives them as a user would (QTest clicks and keys), waits for
// the event loop, and closes whatever a test left open.
#include "support/fake_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

class WindowTest : public ::testing::Test {
protected:
    ~WindowTest() override
    {
        // Every window a test left open goes with it.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            windows.append(window);
        for (const QPointer<QWidget> &window : windows) {
            if (window && !window->parent())
                delete window.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The visible top-level window with this objectName, or nullptr.
    template <typename T = QWidget>
    static T *window(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible())
                return qobject_cast<T *>(w);
        }
        return nullptr;
    }

    // Runs the event loop until `done` holds or `timeoutMs` pass.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QThread::usleep(200);
        }
        return true;
    }

    template <typename T = QWidget>
    static T *child(QWidget *parent, const QString &name)
    {
        return parent ? parent->findChild<T *>(name) : nullptr;
    }

    static void click(QWidget *parent, const QString &name)
    {
        auto *button = child<QAbstractButton>(parent, name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // An option button reacts on its circle and caption only.
        const QPoint at = qobject_cast<QRadioButton *>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Clicks the button of `key` on a toolbar of `window` itself (not of a
    // window it owns), as the user would.
    static void clickToolbarButton(QWidget *window, const QString &key)
    {
        QToolButton *button = nullptr;
        for (QToolBar *bar : window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly)) {
            if (!button)
                button = bar->findChild<QToolButton *>(key, Qt::FindDirectChildrenOnly);
        }
        ASSERT_NE(button, nullptr) << key.toStdString();
        button->click();
    }

    static void type(QWidget *parent, const QString &name, const QString &text)
    {
        auto *box = child<QLineEdit>(parent, name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        box->setText(text);
    }

    static QString text(QWidget *parent, const QString &name)
    {
        auto *box = child<QLineEdit>(parent, name);
        return box ? box->text() : QStringLiteral("<missing %1>").arg(name);
    }

    static QString focusName()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // A label a user reads whole: its text fits the label in the label's
    // font, the label lies inside its window, and no other label of the
    // window covers it.
    static void expectShownWhole(const QLabel *label)
    {
        ASSERT_NE(label, nullptr);
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        const QStringList lines = label->text().split(u'\n');
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
        EXPECT_LE(metrics.height() * lines.size(), room.height()) << label->text().toStdString();
        const QWidget *window = label->window();
        const QRect placed(label->mapTo(window, QPoint(0, 0)), label->size());
        EXPECT_TRUE(window->rect().contains(placed)) << label->objectName().toStdString();
        for (const QLabel *other : window->findChildren<QLabel *>()) {
            if (other == label || !other->isVisible())
                continue;
            const QRect otherPlaced(other->mapTo(window, QPoint(0, 0)), other->size());
            EXPECT_FALSE(placed.intersects(otherPlaced))
                << label->objectName().toStdString() << " under " << other->objectName().toStdString();
        }
    }

    // What is wrong with the frame a fixed-size dialog asks the window
    // manager for: a minimise or maximise box, Qt's default buttons instead
    // of the dialog's own choice, a size the user could change. Empty when
    // nothing is.
    static QString frameFaults(QWidget *dialog)
    {
        QStringList faults;
        const Qt::WindowFlags flags = dialog->windowFlags();
        if (flags & Qt::WindowMinimizeButtonHint)
            faults << QStringLiteral("minimise box");
        if (flags & Qt::WindowMaximizeButtonHint)
            faults << QStringLiteral("maximise box");
        if (!(flags & Qt::CustomizeWindowHint))
            faults << QStringLiteral("default buttons");
        if (dialog->minimumSize() != dialog->maximumSize())
            faults << QStringLiteral("resizable");
        return faults.join(QStringLiteral(", "));
    }

    std::vector<PromptCall> messages() const { return prompts.callsOf(PromptCall::Kind::Message); }

    FakePrompts prompts;
};

} // namespace testing_support
