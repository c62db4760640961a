// SPDX-License-Identifier: GPL-3.0-or-later
// A write that fails is reported, and nothing afterwards says it succeeded.
#include "app_fixture.h"

#include "dravik/app/FrmDane.h"
#include "dravik/app/frmMain.h"
#include "dravik/data/drive_presets.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <memory>

namespace dravik::testing {
namespace {

using common::ui::Icon;

// Adds nothing to AppTest; it gives these failure tests their own name.
class WriteFailureTest : public AppTest {};

// A run from the data dialog whose results folder does not exist shows one error box and a status
// line saying the results file was not written.
TEST_F(WriteFailureTest, ARunWhoseResultsCannotBeWrittenReportsOnlyTheFailure)
{
    // The results file would go into a folder that is not there.
    const QString missing = QDir(folder.path()).filePath(QStringLiteral("brak"));
    // The example data get a work folder that is never created, so the results file cannot be
    // written.
    data = exampleDriveData(missing, session.locale);
    // Owned by unique_ptr, so the main window is deleted when the test ends.
    auto main = std::make_unique<frmMain>(session);
    main->show();
    settle();
    auto *line = main->findChild<QLabel *>(QStringLiteral("LabelLastRun"));
    ASSERT_NE(line, nullptr);

    QWidget *dialog = main->openDataDialog();
    ASSERT_NE(dialog, nullptr);
    click(dialog, QStringLiteral("CommandOK"));
    // Waits up to 60 seconds for both the data dialog and the progress window to close.
    ASSERT_TRUE(waitFor([] { return !window(QStringLiteral("FrmDane")) && !window(QStringLiteral("FrmObl")); }, 60000));
    settle();

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd zapisu pliku."));
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral(" Nie można zapisać pliku: ")));
    EXPECT_EQ(line->text(), QStringLiteral("Ostatnia symulacja: nie zapisano pliku wyników Symulacja.ch"));
    // No results file appears under the missing folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(missing).filePath(QStringLiteral("Symulacja.ch"))));
}

} // namespace
} // namespace dravik::testing
