// SPDX-License-Identifier: GPL-3.0-or-later
// The note a program shows at start when no face can write its captions.
#include "common/chrome/font_notice.h"
#include "support/fake_prompts.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

// Here the faces have their letters and nothing is said. Without them the
// note comes once, after what is already queued (the splash closing).
TEST(FontNotice, ShownOnlyWhenThereIsAProblem)
{
    EXPECT_EQ(common::chrome::windowFontProblem(), QString());
    testing_support::FakePrompts prompts;
    QWidget window;
    common::chrome::noteMissingFont(prompts, &window, QString());
    const QString problem = QStringLiteral("Brak czcionki do napisów: żadna dostępna czcionka ...");
    common::chrome::noteMissingFont(prompts, &window, problem);
    EXPECT_TRUE(prompts.calls.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(prompts.calls.front().icon, common::ui::Icon::Warning);
    EXPECT_EQ(prompts.calls.front().text, problem);
}
