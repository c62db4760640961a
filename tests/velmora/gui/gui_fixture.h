#pragma once
// A Velmora session for window tests: the model in its start-up state with a
// scratch work folder, the scripted prompts, and helpers that find the
// program's windows and controls by name and drive them as a user would.
#include "support/fake_prompts.h"

#include "common/chrome/window_helpers.h"
#include "velmora/model/model_startup.h"
#include "velmora/model/velmora_model.h"
#include "velmora/shell/session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace velmora::testing {

using testing_support::FakePrompts;
using testing_support::PromptCall;

class GuiTest : public ::testing::Test {
protected:
    GuiTest() : session(model, prompts)
    {
        model = startupModel(folder.path());
        session.locale = QLocale::c();
        // No viewer is installed unless a test says so.
        session.findProgram = [](const QString &) { return QString(); };
    }

    ~GuiTest() override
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

    static void clickTab(QWidget *dialog, int tab)
    {
        auto *bar = child<QTabBar>(dialog, QStringLiteral("TabStrip1"));
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab - 1).center());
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

    std::vector<PromptCall> messages() const { return prompts.callsOf(PromptCall::Kind::Message); }

    QTemporaryDir folder;
    VelmoraModel model;
    FakePrompts prompts;
    Session session;
};

} // namespace velmora::testing
