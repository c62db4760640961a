// SPDX-License-Identifier: GPL-3.0-or-later
// The folder a program starts in, when the system can no longer name it.
#include "common/records/work_folder.h"
#include "common/ui/work_folder_notice.h"
#include "support/current_folder.h"
#include "support/fake_prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

// Started in a folder that was deleted, or too deep to be named, a program
// has no work folder, and is told why instead of being handed "".
TEST(StartFolder, AFolderThatCannotBeNamedIsNoFolder)
{
    const common::records::StartFolder here = common::records::startFolder();
    EXPECT_EQ(here.path, QDir::currentPath());
    EXPECT_TRUE(here.problem.isEmpty());
    {
        testing_support::InDeletedFolder deleted;
        ASSERT_TRUE(deleted.ok());
        const common::records::StartFolder start = common::records::startFolder();
        EXPECT_TRUE(start.path.isEmpty());
        EXPECT_EQ(start.problem, QStringLiteral(" Katalog bieżący już nie istnieje (został usunięty)."));
    }
    {
        testing_support::InTooLongFolder deep;
        ASSERT_TRUE(deep.ok());
        const common::records::StartFolder start = common::records::startFolder();
        EXPECT_TRUE(start.path.isEmpty());
        EXPECT_TRUE(start.problem.contains(QStringLiteral("za długa"))) << start.problem.toStdString();
    }
    EXPECT_EQ(common::records::startFolder().path, here.path);
}

// The note comes once what is already queued has run (the splash closing),
// and only when there is something to say.
TEST(StartFolder, TheProgramsNoteComesAfterTheQueuedEvents)
{
    testing_support::FakePrompts prompts;
    QWidget window;
    common::ui::noteMissingWorkFolder(prompts, &window, QString());
    const QString problem = QStringLiteral(" Katalog bieżący już nie istnieje (został usunięty).");
    common::ui::noteMissingWorkFolder(prompts, &window, problem);
    EXPECT_TRUE(prompts.calls.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.calls.size(), 1u);
    const testing_support::PromptCall &note = prompts.calls.front();
    EXPECT_EQ(note.icon, common::ui::Icon::Warning);
    EXPECT_EQ(note.title, QStringLiteral(" Katalog roboczy."));
    EXPECT_TRUE(note.text.startsWith(problem + QStringLiteral("\r Program nie zapisze"))) << note.text.toStdString();
}
