// The folder a program starts in, when the system can no longer name it.
#include "common/records/work_folder.h"
#include "support/current_folder.h"

#include <QDir>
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
