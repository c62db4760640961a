// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Velmora session for window tests: the model in its start-up state with a
// scratch work folder, the scripted prompts, and helpers that find the
// program's windows and controls by name and drive them as a user would.
#include "support/window_test.h"

#include "common/chrome/window_helpers.h"
#include "velmora/model/model_startup.h"
#include "velmora/model/velmora_model.h"
#include "velmora/app/session.h"

#include <QTabBar>
#include <QTemporaryDir>

namespace velmora::testing {

using testing_support::FakePrompts;
using testing_support::PromptCall;

class GuiTest : public testing_support::WindowTest {
protected:
    GuiTest() : session(model, prompts)
    {
        model = startupModel(folder.path());
        session.locale = QLocale::c();
        // No viewer is installed unless a test says so.
        session.findProgram = [](const QString &) { return QString(); };
    }

    static void clickTab(QWidget *dialog, int tab)
    {
        auto *bar = child<QTabBar>(dialog, QStringLiteral("TabStrip1"));
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab - 1).center());
    }

    QTemporaryDir folder;
    VelmoraModel model;
    Session session;
};

} // namespace velmora::testing
