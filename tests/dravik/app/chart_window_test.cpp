// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window of Dravik and its two dialogs, the results-file chooser
// and the chart dialog, on results files written by real example runs.
#include "app_fixture.h"

#include "common/chrome/logo.h"
#include "common/chrome/value_readout.h"
#include "common/chrome/window_helpers.h"
#include "dravik/app/FrmKrWyk.h"
#include "dravik/app/FrmWCh.h"
#include "dravik/app/FrmWybP.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/data/drive_presets.h"
#include "dravik/simulation/results_file.h"
#include "dravik/simulation/simulation_run.h"
#include "common/drawing/markers.h"
#include "support/example_runs.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace dravik::testing {
namespace {

using common::drawing::Drawing;
using common::drawing::Label;
using common::drawing::Line;
using common::ui::Icon;

// Colours are full ARGB values with an opaque alpha byte. lines() compares a Line's colour
// exactly, so a shape must carry this alpha to be counted. imageHolds and the PNG check force the
// alpha byte of each pixel to 0xff before comparing. Every grey Line in a Drawing counts as grid
// for verticalGridLines and for the row and column counts at large sizes.
constexpr QRgb kGrey = 0xff808080;
constexpr QRgb kCyan = 0xff00ffff;  // speed
constexpr QRgb kGreen = 0xff00ff00; // armature current
constexpr QRgb kRed = 0xffff0000;   // load torque

// Helpers shared by the chart window tests. They write straight into the fixture's `data` and
// `plot`, so a test sets up its results file and plot choices first and opens the window
// afterwards. The window reads that shared state when it opens. child, window, click, settle,
// waitFor and messages come from the WindowTest base.
class ChartWindowTest : public AppTest {
protected:
    // The example drive run to its end under `name`; without starting steps
    // when `startingSteps` is false.
    QString exampleRun(const QString &name, bool startingSteps = true)
    {
        // Replaces the whole drive record, so any earlier change a test made to `data` is dropped.
        // Only the work folder, which is the fixture's temporary directory, and the session's
        // locale are passed in.
        data = exampleDriveData(folder.path(), session.locale);
        // The results file takes this name, and the chooser lists it with ".ch" added: "Przyklad"
        // appears as "Przyklad.ch".
        data.ResultsName = name;
        // With both flags cleared the run has no starting steps. The chart dialog then greys
        // Option3, and a stored ResistorPowers chart falls back to the time functions.
        if (!startingSteps)
            data.Rd1On = data.Rd2On = 0;
        // Runs the whole simulation synchronously. A failed results write is only an EXPECT
        // failure, so the caller still gets resultsPath() back and fails later with a clearer
        // message.
        SimulationRun run(data, session.locale);
        run.runToEnd();
        EXPECT_TRUE(run.resultsError().isEmpty()) << qPrintable(run.resultsError());
        return run.resultsPath();
    }

    // A file accepted as the chooser's OK accepts it.
    void chooseFile(const QString &path)
    {
        // Takes the file without the chooser's format check. Tests use it only on files written by
        // exampleRun or writeExampleRun.
        plot.ResultsPath = path;
        // The window and the chart dialog take a ResultsChecked file as already accepted. Without
        // this flag, a file set here would not count as chosen.
        plot.ResultsChecked = true;
    }

    // Opening WriteOnly truncates any file of that name, and the file is closed when `file` leaves
    // scope. The full path comes back even if opening failed; that case shows up only as a
    // non-fatal expectation. Tests use it for foreign ".ch" files, for example 96 bytes of 'x',
    // which the chooser must refuse.
    QString writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile file(pathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // The window is opened with no parent. Drawing can finish after settle(), so callers that need
    // a chart wait on chartCount() instead of assuming it is there.
    FrmKrWyk *openChartWindow()
    {
        FrmKrWyk *w = FrmKrWyk::open(session, nullptr);
        settle();
        return w;
    }

    // The window opened on a chart of `kind` confirmed before for `path`,
    // once that chart is drawn; nullptr when it is not.
    FrmKrWyk *openChartWindowOn(const QString &path, qint16 kind)
    {
        // The chart is taken as confirmed before the window opens, so it draws straight from
        // `plot` without the dialog.
        chooseFile(path);
        plot.PlotKind = kind;
        FrmKrWyk *w = openChartWindow();
        // chartCount() grows by one for each chart drawn. The window comes back only once the
        // first chart is drawn; a timeout gives nullptr, which callers ASSERT against.
        return waitFor([&] { return w->chartCount() == 1; }) ? w : nullptr;
    }

    // The failing ASSERTs here return from this helper only. The calling test carries on, and its
    // later checks then fail as well.
    static void clickEntry(QWidget *chooser, const QString &name)
    {
        auto *list = child<QListWidget>(chooser, QStringLiteral("File1"));
        ASSERT_NE(list, nullptr);
        // The name must match exactly one entry. A missing name or a duplicate stops the click, so
        // the test never clicks the wrong file.
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << qPrintable(name);
        // The item is scrolled into view first, so its visual rectangle lies inside the viewport.
        // The click goes to the viewport because that is the widget that takes the list's mouse
        // events.
        list->scrollToItem(items[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(items[0]).center());
    }

    static QString labelText(QWidget *parent, const char *name)
    {
        // A missing label gives "<missing>" instead of a null dereference. An equality check then
        // fails with a readable value.
        auto *label = child<QLabel>(parent, QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

    // Confirms `kind` in the chart dialog opened from the window and waits
    // for the chart.
    static void confirmChart(FrmKrWyk *w, qint16 kind)
    {
        // Counting from the current chartCount() lets this helper work after any number of earlier
        // charts in the same window.
        const int before = w->chartCount();
        click(w, QStringLiteral("ChD"));
        auto *dialog = window<FrmWCh>(QStringLiteral("FrmWCh"));
        ASSERT_NE(dialog, nullptr);
        // The dialog's options are named Option1 to Option5 after the ChartKinds value they
        // select, so the kind itself picks the button.
        click(dialog, QStringLiteral("Option%1").arg(kind));
        click(dialog, QStringLiteral("Command2"));
        // Drawing happens after OK, not inside the click, hence the wait for exactly one more
        // chart.
        ASSERT_TRUE(waitFor([&] { return w->chartCount() == before + 1; }));
    }

    static const Label &label(const Drawing &d, const QString &id)
    {
        // A default Label serves for ids the drawing lacks. It is not visible and has empty text,
        // so a check that a label is hidden also passes when the id is absent. Being static, the
        // returned reference stays valid.
        static const Label none;
        const Label *l = d.findLabel(id);
        return l ? *l : none;
    }

    static std::vector<Line> lines(const Drawing &d, QRgb colour)
    {
        std::vector<Line> out;
        for (const auto &shape : d.shapes) {
            // Only Line shapes of exactly this colour are kept, with alpha included; labels and
            // other shape kinds are skipped.
            if (const auto *l = std::get_if<Line>(&shape); l && l->colour == colour)
                out.push_back(*l);
        }
        return out;
    }

    // A click on the box or its caption, where a check box takes it.
    static void clickCheck(QWidget *parent, const QString &name)
    {
        auto *check = child<QCheckBox>(parent, name);
        ASSERT_NE(check, nullptr) << qPrintable(name);
        // The click lands six pixels from the left at half height, on the indicator, and not in
        // the middle of the caption.
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
    }

    static int verticalGridLines(const Drawing &d)
    {
        int count = 0;
        for (const Line &l : lines(d, kGrey))
            count += l.from.x() == l.to.x() && l.from.y() != l.to.y();
        return count;
    }

    static bool imageHolds(const QImage &image, QRgb colour)
    {
        // Converting to RGB32 makes every scan line readable as 32-bit QRgb, whatever format the
        // source image had.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                // OR-ing in 0xff000000 ignores whatever the alpha byte holds, so the opaque colour
                // constants match. The scan stops at the first hit; a miss reads every pixel.
                if ((row[x] | 0xff000000) == colour)
                    return true;
            }
        }
        return false;
    }
};

// Covers the first opening with no results file chosen: a frameless, application-modal window
// covering the whole screen, with a toolbar, a hidden progress bar and idle timers, and a click
// that leads to the chooser.
TEST_F(ChartWindowTest, OpensBlackWithToolbarOnlyBeforeAnyFileAndAClickOffersTheChooser)
{
    FrmKrWyk *w = openChartWindow();
    ASSERT_EQ(window(QStringLiteral("FrmKrWyk")), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Przebiegi"));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->geometry(), w->screen()->geometry());

    auto *toolbar = child<QToolBar>(w, QStringLiteral("Toolbar1"));
    ASSERT_NE(toolbar, nullptr);
    // The toolbar runs across the full width at the top, with a height of 420 twips converted to
    // pixels for this window.
    EXPECT_EQ(toolbar->geometry(), QRect(0, 0, w->width(), common::chrome::twipsToPixels(420, w)));
    // Each pair gives an action's object name and its tooltip caption, in toolbar order, so entry
    // i is checked against actions()[i].
    const std::pair<const char *, const char *> buttons[] = {{"Open", "Otwórz plik z danymi..."},
                                                             {"ChD", "Charakterystyki"},
                                                             {"SaveImage", "Zapisz wykres jako..."},
                                                             {"Compare", "Porównaj z innym plikiem wyników..."},
                                                             {"Measured", "Dołącz pomiary..."},
                                                             {"RemoveMeasured", "Usuń pomiary"},
                                                             {"Exit", "Zamknij"}};
    // Exactly seven actions, which is what the fixed loop bounds below rely on.
    ASSERT_EQ(toolbar->actions().size(), 7);
    for (int i = 0; i < 7; ++i) {
        const QAction *action = toolbar->actions()[i];
        EXPECT_EQ(action->objectName(), buttons[i].first);
        // The tooltip names the button's key; a screen reader says it all.
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(buttons[i].second) + QStringLiteral(" (")
                                         + action->shortcut().toString(QKeySequence::NativeText) + u')');
        EXPECT_TRUE(action->text().isEmpty());
        EXPECT_FALSE(action->icon().isNull());
        // Each tool button carries its action's object name, so the button is found by that name
        // and must hold the action as its default.
        auto *button = child<QToolButton>(w, buttons[i].first);
        ASSERT_NE(button, nullptr) << buttons[i].first;
        EXPECT_EQ(button->defaultAction(), action);
        EXPECT_EQ(button->accessibleName(), action->toolTip());
    }
    auto *progress = child<QProgressBar>(w, QStringLiteral("ProgressBar1"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    // QRect::bottom() is top plus height minus one, so a bar flush with the window's lower edge
    // has bottom() equal to height - 1.
    EXPECT_EQ(progress->geometry().bottom(), w->height() - 1);
    // Nothing to save, compare or measure before a chart is shown.
    for (int i = 2; i <= 5; ++i)
        EXPECT_FALSE(toolbar->actions()[i]->isEnabled()) << i;
    // The keys are in the same order as the buttons: Open on Ctrl+O, ChD on Ctrl+R, SaveImage on
    // Ctrl+S, Compare on Ctrl+P, Measured on Ctrl+M, RemoveMeasured on Ctrl+Shift+M and Exit on
    // Escape.
    const QKeySequence keys[] = {Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_R, Qt::CTRL | Qt::Key_S,
                                 Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_M, Qt::CTRL | Qt::SHIFT | Qt::Key_M,
                                 QKeySequence(Qt::Key_Escape)};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(toolbar->actions()[i]->shortcut(), keys[i]) << i;
    // All five timers exist and are single-shot, and none runs before anything is asked of the
    // window. After OK in the chart dialog, Timer2 is seen active.
    for (int k = 1; k <= 5; ++k) {
        auto *timer = child<QTimer>(w, QStringLiteral("Timer%1").arg(k));
        ASSERT_NE(timer, nullptr) << k;
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_FALSE(timer->isActive());
    }

    // Nothing is drawn: the window shows black under its toolbar, but for
    // the grey line in the middle that says how to begin.
    QTest::qWait(20);
    EXPECT_EQ(w->chartCount(), 0);
    EXPECT_TRUE(w->drawing().shapes.empty());
    const QImage shown = w->grab().toImage();
    // The samples at one quarter and three quarters of the height stay clear of the hint line in
    // the middle, which is grey.
    EXPECT_EQ(QColor(shown.pixel(w->width() / 2, w->height() / 4)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(w->width() / 2, 3 * w->height() / 4)), QColor(Qt::black));

    // Without a chosen file, a click in the window opens the chooser and not the chart dialog.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
    EXPECT_NE(window(QStringLiteral("FrmWybP")), nullptr);
    EXPECT_EQ(window(QStringLiteral("FrmWCh")), nullptr);
}

// The hint label's wording follows the state: first it asks for a results file, then for a chart
// kind. It hides for good once a chart is drawn, and it is never part of the chart's drawing or
// saved image.
TEST_F(ChartWindowTest, TheFirstOpeningSaysHowToBeginUntilAChartIsDrawn)
{
    exampleRun(QStringLiteral("Przyklad"));
    FrmKrWyk *w = openChartWindow();
    auto *hint = child<QLabel>(w, QStringLiteral("LabelStart"));
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Kliknij w oknie lub pierwszy przycisk paska, aby wybrać plik z wynikami."));
    // One line in the middle, whole even on the smallest screen, in grey on
    // the black window.
    EXPECT_LT(QFontMetrics(hint->font()).horizontalAdvance(hint->text()), 800 * 2 / 3);
    // A height equal to sizeHint() means the label holds one line; a wrapped text would make it
    // taller.
    EXPECT_EQ(hint->height(), hint->sizeHint().height());
    // The hint's centre lies within one pixel of the window's vertical middle.
    EXPECT_LE(std::abs(hint->geometry().center().y() - w->height() / 2), 1);
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int grey = 0;
    int other = 0;
    // Only the rows the hint covers are scanned, across the whole width. Black background pixels
    // are skipped, and the rest are sorted as neutral grey no brighter than 128 or as any other
    // colour.
    for (int y = hint->y(); y <= hint->geometry().bottom(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c == QColor(Qt::black))
                continue;
            (c.red() == c.green() && c.green() == c.blue() && c.red() <= 128 ? grey : other)++;
        }
    }
    EXPECT_GT(grey, 50);
    // Any coloured or bright pixel in the band fails the test, so antialiased text must also come
    // out in neutral greys.
    EXPECT_EQ(other, 0);

    // Through the chooser: now a click leads to the chart dialog.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, hint->geometry().center());
    auto *chooser = window<QDialog>(QStringLiteral("FrmWybP"));
    ASSERT_NE(chooser, nullptr);
    clickEntry(chooser, QStringLiteral("Przyklad.ch"));
    // Command2 is the chooser's OK. After it, the file counts as chosen, but the window still
    // waits for a chart kind.
    click(chooser, QStringLiteral("Command2"));
    settle();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("Kliknij w oknie, aby wybrać rodzaj wykresu."));

    // The first chart takes its place for good, and no saved or copied
    // picture holds it.
    confirmChart(w, ChartKinds::TimeFunctions);
    EXPECT_FALSE(hint->isVisible());
    for (const Label &l : w->drawing().labels)
        EXPECT_FALSE(l.text.contains(QStringLiteral("Kliknij"))) << l.id.toStdString();
    const QImage after = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage chart = w->image().convertToFormat(QImage::Format_RGB32);
    // The band is the strip where the hint used to be. The window shown on screen must equal the
    // kept chart image there, so no trace of the hint is painted over the chart.
    const QRect band(0, hint->y(), w->width(), hint->height());
    EXPECT_EQ(after.copy(band), chart.copy(band));
    // Cancelling the chooser after a chart is drawn must not bring back the hint that the chooser
    // path showed before.
    w->openResultsChooser()->reject();
    settle();
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(ChartWindowTest, EscapeLeavesTheWindowAsZamknijDoes)
{
    const QString run = exampleRun(QStringLiteral("Przyklad"));
    // The first pass has no chart. The second chooses the file and a kind first, so the window
    // opens already drawing.
    for (const bool withChart : {false, true}) {
        SCOPED_TRACE(withChart);
        if (withChart) {
            chooseFile(run);
            plot.PlotKind = ChartKinds::TimeFunctions;
        }
        // A QPointer nulls itself when the window object is destroyed. The check after Escape
        // therefore shows that the window was destroyed, not merely hidden.
        QPointer<FrmKrWyk> w = openChartWindow();
        ASSERT_TRUE(waitFor([&] { return w->chartCount() == (withChart ? 1 : 0); }));
        // The window is activated so that the key event reaches it.
        w->activateWindow();
        QTest::keyClick(w, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(window(QStringLiteral("FrmKrWyk")), nullptr);
    }
}

TEST_F(ChartWindowTest, ToolbarOpensTheDialogsAndExitCloses)
{
    chooseFile(exampleRun(QStringLiteral("Przyklad")));
    FrmKrWyk *w = openChartWindow();

    // Open shows the chooser even though a file is already chosen; Command1 closes it without
    // choosing.
    click(w, QStringLiteral("Open"));  // the chooser even with a file chosen
    auto *chooser = window<QDialog>(QStringLiteral("FrmWybP"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowModality(), Qt::ApplicationModal);
    click(chooser, QStringLiteral("Command1"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), nullptr);

    click(w, QStringLiteral("ChD"));
    ASSERT_NE(window(QStringLiteral("FrmWCh")), nullptr);
    // In the chart dialog, Command4 closes it without drawing.
    click(window(QStringLiteral("FrmWCh")), QStringLiteral("Command4"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmWCh")), nullptr);

    // A file that has gone sends "ChD" to the chooser.
    QFile::remove(plot.ResultsPath);
    // The chosen file has been removed, so ChD goes to the chooser instead of the chart dialog.
    click(w, QStringLiteral("ChD"));
    EXPECT_NE(window(QStringLiteral("FrmWybP")), nullptr);
    click(window(QStringLiteral("FrmWybP")), QStringLiteral("Command1"));
    settle();

    // The guard is taken before Exit so the test can observe the window's destruction through it.
    QPointer<FrmKrWyk> alive(w);
    click(w, QStringLiteral("Exit"));
    settle();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ChartWindowTest, ChooserListsResultsFilesAndShowsSizeAndPoints)
{
    const QString example = exampleRun(QStringLiteral("Przyklad"));
    // The results file of the example run is 32064 bytes, which the chooser shows as "32.064 kB".
    ASSERT_EQ(QFileInfo(example).size(), 32064);
    // Two foreign ".ch" files and a ".txt" file show what the list takes: the ".txt" file never
    // appears.
    writeBytes(QStringLiteral("alfa.ch"), QByteArray(64, '\0'));
    writeBytes(QStringLiteral("notatki.txt"), "x");
    writeBytes(QStringLiteral("Zeta.ch"), QByteArray(64, '\0'));

    auto *chooser = FrmWybP::open(session, nullptr);
    settle();
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Otwórz plik z danymi"));
    EXPECT_TRUE(common::chrome::isWindowMenuTrimmed(chooser));
    EXPECT_NE(chooser->findChild<common::chrome::LogoPicture *>(QStringLiteral("picLogo")), nullptr);
    for (const char *line : {"Line1", "Line2", "Line3", "Line4"})
        EXPECT_NE(chooser->findChild<QWidget *>(QString::fromLatin1(line)), nullptr) << line;

    auto *list = child<QListWidget>(chooser, QStringLiteral("File1"));
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    // The list is sorted without regard to case. "alfa.ch" comes before "Przyklad.ch" and
    // "Zeta.ch", whereas a case-sensitive order would put both capitals first.
    EXPECT_EQ(names, (QStringList{"alfa.ch", "Przyklad.ch", "Zeta.ch"}));
    // The remembered position is highlighted with its information, ready
    // for OK; it becomes the chosen file only through OK or a click.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(child<QPushButton>(chooser, QStringLiteral("Command2"))->isEnabled());
    EXPECT_EQ(labelText(chooser, "Label1"), QStringLiteral("Plik: alfa.ch"));
    // Highlighting row 0 and showing its details chooses nothing: ResultsPath stays empty until
    // OK.
    EXPECT_TRUE(plot.ResultsPath.isEmpty());

    clickEntry(chooser, QStringLiteral("Przyklad.ch"));
    EXPECT_EQ(labelText(chooser, "Label1"), QStringLiteral("Plik: Przyklad.ch"));
    EXPECT_EQ(labelText(chooser, "Label2"), QStringLiteral("Rozmiar: 32.064 kB"));
    EXPECT_EQ(labelText(chooser, "Label3"), QStringLiteral("Ilość punktów charakterystyki: 1000"));
    auto *label3 = child<QLabel>(chooser, QStringLiteral("Label3"));
    // Label3 is wide enough for its whole text in its own font.
    EXPECT_GE(label3->width(), QFontMetrics(label3->font()).horizontalAdvance(label3->text()));
    EXPECT_TRUE(plot.ResultsPath.isEmpty());
    EXPECT_FALSE(plot.ResultsChecked);

    click(chooser, QStringLiteral("Command2"));
    settle();
    // WorkFolder already ends with a separator, since the file name is appended directly.
    EXPECT_EQ(plot.ResultsPath, data.WorkFolder + QStringLiteral("Przyklad.ch"));
    // The remembered position is the row index of the accepted entry: "Przyklad.ch" is row 1 of
    // alfa, Przyklad, Zeta.
    EXPECT_EQ(plot.ChooserPosition, 1);
    EXPECT_TRUE(plot.ResultsChecked);
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), nullptr);
    EXPECT_TRUE(messages().empty());
}

// A foreign file is refused only when OK is pressed. The refusal leaves the chooser open with OK
// greyed until another entry is clicked, and a good file is then accepted without a second
// message.
TEST_F(ChartWindowTest, ChooserRefusesAForeignFileUntilAnotherEntryIsClicked)
{
    exampleRun(QStringLiteral("Przyklad"));
    writeBytes(QStringLiteral("Obcy.ch"), QByteArray(96, 'x'));
    auto *chooser = FrmWybP::open(session, nullptr);
    settle();
    auto *ok = child<QPushButton>(chooser, QStringLiteral("Command2"));

    clickEntry(chooser, QStringLiteral("Obcy.ch"));
    // OK is enabled before the check, so the refusal below comes from the file's content and not
    // from the button's state.
    ASSERT_TRUE(ok->isEnabled());
    click(chooser, QStringLiteral("Command2"));
    settle();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd pliku."));
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Niewłaściwy format pliku!"));
    // After the refusal the same chooser stays on screen; it is neither closed nor replaced.
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), chooser);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(plot.ResultsChecked);

    clickEntry(chooser, QStringLiteral("Przyklad.ch"));
    EXPECT_TRUE(ok->isEnabled());
    click(chooser, QStringLiteral("Command2"));
    settle();
    EXPECT_TRUE(plot.ResultsChecked);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ChartWindowTest, EnterInTheListGoesToOkAndTheChooserReopensWhereItWas)
{
    // The three foreign files sort before "d.ch", which puts the example run at row 3.
    for (const char *name : {"a.ch", "b.ch", "c.ch"})
        writeBytes(QString::fromLatin1(name), QByteArray(64, '\0'));
    exampleRun(QStringLiteral("d"));

    auto *chooser = FrmWybP::open(session, nullptr);
    settle();
    clickEntry(chooser, QStringLiteral("d.ch"));
    auto *list = child<QListWidget>(chooser, QStringLiteral("File1"));
    list->setFocus();
    // The first Return in the list moves the focus to Command2 and does not accept. A second
    // Return, on the button, accepts.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("Command2"));
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), chooser);  // the first Enter only moves the focus
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), nullptr);
    EXPECT_TRUE(plot.ResultsChecked);

    chooser = FrmWybP::open(session, nullptr);
    settle();
    // Reopening returns to row 3, the accepted row.
    EXPECT_EQ(child<QListWidget>(chooser, QStringLiteral("File1"))->currentRow(), 3);

    // A folder with fewer entries than the remembered position selects none,
    // and taking the focus chooses nothing.
    click(chooser, QStringLiteral("Command1"));
    settle();
    // Position 4 lies past the last row of a four-entry list, whose rows are 0 to 3.
    plot.ChooserPosition = 4;
    // ResultsPath is cleared because the chooser otherwise finds the chosen file by name. That
    // lookup would highlight "d.ch" and hide the effect of the out-of-range position.
    plot.ResultsPath.clear();
    chooser = FrmWybP::open(session, nullptr);
    settle();
    EXPECT_TRUE(child<QListWidget>(chooser, QStringLiteral("File1"))->selectedItems().isEmpty());
    EXPECT_FALSE(child<QPushButton>(chooser, QStringLiteral("Command2"))->isEnabled());
    EXPECT_TRUE(plot.ResultsPath.isEmpty());
}

TEST_F(ChartWindowTest, ChooserReopensOnTheChosenFileWithItsLinesAndOkReady)
{
    exampleRun(QStringLiteral("Przyklad"));
    writeBytes(QStringLiteral("Obcy.ch"), QByteArray(96, 'x'));
    // A single selected entry, with its name, a size line, the expected points line and OK
    // enabled, is what a chooser shows for a highlighted file.
    const auto shows = [&](QWidget *chooser, const QString &name, const QString &points) {
        auto *list = child<QListWidget>(chooser, QStringLiteral("File1"));
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems()[0]->text(), name);
        EXPECT_EQ(labelText(chooser, "Label1"), QStringLiteral("Plik: ") + name);
        EXPECT_TRUE(labelText(chooser, "Label2").startsWith(QStringLiteral("Rozmiar: ")));
        EXPECT_EQ(labelText(chooser, "Label3"), points);
        EXPECT_TRUE(child<QPushButton>(chooser, QStringLiteral("Command2"))->isEnabled());
    };
    const QString thousand = QStringLiteral("Ilość punktów charakterystyki: 1000");

    // The first opening highlights the first entry, here a foreign file: its
    // lines count no points, and OK refuses it.
    auto *chooser = FrmWybP::open(session, nullptr);
    settle();
    // "Obcy.ch" sorts before "Przyklad.ch", so the first opening highlights the foreign file.
    shows(chooser, QStringLiteral("Obcy.ch"), kNotResultsFileLine);
    // The line for a file that is not a results file carries no dash placeholder where the point
    // count would go.
    EXPECT_FALSE(labelText(chooser, "Label3").contains(u'-'));
    click(chooser, QStringLiteral("Command2"));
    settle();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Niewłaściwy format pliku!"));
    EXPECT_TRUE(plot.ResultsPath.isEmpty());
    clickEntry(chooser, QStringLiteral("Przyklad.ch"));
    click(chooser, QStringLiteral("Command2"));
    settle();
    ASSERT_TRUE(plot.ResultsChecked);

    // Reopened: the chosen file, highlighted, with its lines; cancelling
    // changes nothing.
    chooser = FrmWybP::open(session, nullptr);
    settle();
    shows(chooser, QStringLiteral("Przyklad.ch"), thousand);
    click(chooser, QStringLiteral("Command1"));
    settle();
    EXPECT_EQ(plot.ResultsPath, data.WorkFolder + QStringLiteral("Przyklad.ch"));
    EXPECT_EQ(plot.ChooserPosition, 1);

    // A file listed before it since: the chosen file is found by its name,
    // and OK alone takes it.
    writeBytes(QStringLiteral("Aaa.ch"), QByteArray(64, 'x'));
    chooser = FrmWybP::open(session, nullptr);
    settle();
    shows(chooser, QStringLiteral("Przyklad.ch"), thousand);
    // With ResultsChecked cleared, OK alone must set it again on the highlighted file; no click on
    // an entry is needed.
    plot.ResultsChecked = false;
    click(chooser, QStringLiteral("Command2"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), nullptr);
    EXPECT_TRUE(plot.ResultsChecked);
    EXPECT_EQ(plot.ResultsPath, data.WorkFolder + QStringLiteral("Przyklad.ch"));
    // The position follows the file to its new row: Aaa, Obcy, Przyklad gives row 2.
    EXPECT_EQ(plot.ChooserPosition, 2);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ChartWindowTest, ChartDialogShowsItsOptionsAndTheStoredChoice)
{
    // Each case gives whether the run has starting steps, the kind stored as offered, whether
    // Option3 may be picked, and the kind the dialog must show checked.
    struct Case {
        bool startingSteps;
        qint16 offered;
        bool option3Enabled;
        qint16 shown;
    } cases[] = {
        {false, ChartKinds::ResistorPowers, false, ChartKinds::TimeFunctions},
        {true, ChartKinds::ResistorPowers, true, ChartKinds::ResistorPowers},
        {false, ChartKinds::PowerEfficiency, false, ChartKinds::PowerEfficiency},
    };
    const QStringList captions = {"Charakterystyka dynamiczna Te = f(Omega)", "Charakterystyki w funkcji czasu",
                                  "Moce wydzielane na rezystrach rozruchowych",
                                  "Rozruch przedstawiony na ch - ce Omega = f(Te)",
                                  "Moc mechaniczna, elektryczna, sprawność"};
    for (const Case &c : cases) {
        // The trace folds kind and flag into one number, for example 31 when ResistorPowers,
        // Option3, is paired with starting steps.
        SCOPED_TRACE(c.offered * 10 + c.startingSteps);
        // Every case writes a fresh "Run" results file, replacing the previous one, so each case's
        // flag takes effect.
        chooseFile(exampleRun(QStringLiteral("Run"), c.startingSteps));
        // The first case offers ResistorPowers on a run without starting steps: the dialog must
        // show TimeFunctions instead and grey Option3.
        plot.OfferedKind = c.offered;
        // The curve flags are fixed here, so the expected check states below are the same in every
        // case.
        plot.ShowTe = true;
        plot.ShowIa = false;
        auto *dialog = FrmWCh::open(session, nullptr);
        settle();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rodzaj charakterystyki"));
        EXPECT_TRUE(common::chrome::isWindowMenuTrimmed(dialog));
        EXPECT_NE(dialog->findChild<common::chrome::LogoPicture *>(QStringLiteral("picLogo")), nullptr);
        for (int n = 1; n <= 5; ++n) {
            auto *option = child<QRadioButton>(dialog, QStringLiteral("Option%1").arg(n));
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(option->parentWidget()->objectName(), QStringLiteral("Frame1"));
            EXPECT_EQ(option->text(), captions[n - 1]);
            EXPECT_TRUE(option->font().bold());
            // Each option leaves at least 20 pixels beside its caption's width, so the text is
            // never cut off.
            EXPECT_LE(QFontMetrics(option->font()).horizontalAdvance(option->text()) + 20, option->width()) << n;
            EXPECT_EQ(option->isChecked(), n == c.shown) << n;
        }
        const auto *option3 = child<QRadioButton>(dialog, QStringLiteral("Option3"));
        EXPECT_EQ(option3->isEnabled(), c.option3Enabled);
        // A greyed option says why.
        EXPECT_EQ(option3->toolTip(), c.option3Enabled ? QString() : kNoStartingStepsText.trimmed());
        const bool flags[] = {true, false, true, true, false, false, false};
        for (int n = 1; n <= 7; ++n)
            EXPECT_EQ(child<QCheckBox>(dialog, QStringLiteral("Check%1").arg(n))->isChecked(), flags[n - 1]) << n;
        // The changed offer stays even when the dialog is cancelled.
        click(dialog, QStringLiteral("Command4"));
        settle();
        // Opening the dialog already stores the shown kind as offered, so the replacement survives
        // Command4. PlotKind stays None because nothing was drawn.
        EXPECT_EQ(plot.OfferedKind, c.shown);
        EXPECT_EQ(plot.PlotKind, ChartKinds::None);
    }
}

TEST_F(ChartWindowTest, ACheckBoxClickSelectsTheTimeFunctions)
{
    chooseFile(exampleRun(QStringLiteral("Run")));
    plot.OfferedKind = ChartKinds::StartingDiagram;
    auto *dialog = FrmWCh::open(session, nullptr);
    settle();
    // Offering StartingDiagram checks Option4 when the dialog opens.
    ASSERT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Option4"))->isChecked());
    clickCheck(dialog, QStringLiteral("Check5"));
    EXPECT_TRUE(child<QCheckBox>(dialog, QStringLiteral("Check5"))->isChecked());
    // Check boxes belong to the time functions, so ticking one switches the kind to Option2.
    EXPECT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Option2"))->isChecked());
    click(dialog, QStringLiteral("Option1"));
    clickCheck(dialog, QStringLiteral("Check5"));  // unchecking too
    EXPECT_FALSE(child<QCheckBox>(dialog, QStringLiteral("Check5"))->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Option2"))->isChecked());
}

// With every curve box cleared, OK on the time functions is refused with a warning. The dialog
// stays open and nothing is stored. A kind that needs no curves then draws, and the cleared boxes
// are stored with it.
TEST_F(ChartWindowTest, NoCurveCheckedWarnsAndDrawsNothing)
{
    chooseFile(exampleRun(QStringLiteral("Run")));
    FrmKrWyk *w = openChartWindow();
    click(w, QStringLiteral("ChD"));
    auto *dialog = window<FrmWCh>(QStringLiteral("FrmWCh"));
    ASSERT_NE(dialog, nullptr);
    for (int n = 1; n <= 7; ++n) {
        auto *check = child<QCheckBox>(dialog, QStringLiteral("Check%1").arg(n));
        // isChecked() is read before each click, so only boxes that are ticked get clicked, and
        // every box ends up cleared.
        if (check->isChecked())
            clickCheck(dialog, check->objectName());
    }
    click(dialog, QStringLiteral("Command2"));
    // The short wait gives a deferred drawing its chance to run, so a chartCount() of 0 shows that
    // none was started.
    QTest::qWait(20);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Warning);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Uwaga"));
    EXPECT_EQ(messages()[0].text,
              QStringLiteral(" Należy zaznaczyć wykreślenie co najmniej jednej charakterystyki."));
    EXPECT_EQ(window(QStringLiteral("FrmWCh")), dialog);
    EXPECT_EQ(w->chartCount(), 0);
    EXPECT_EQ(plot.PlotKind, ChartKinds::None);
    // The refused OK stored no flags: ShowOmega keeps its earlier value.
    EXPECT_TRUE(plot.ShowOmega);

    // Another kind does not need curves.
    click(dialog, QStringLiteral("Option4"));
    click(dialog, QStringLiteral("Command2"));
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    EXPECT_EQ(plot.PlotKind, ChartKinds::StartingDiagram);
    // The accepted OK stores the boxes as they stand, including the cleared Omega flag.
    EXPECT_FALSE(plot.ShowOmega);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ChartWindowTest, OkDrawsTheTimeFunctionsOnceTheDialogHasClosed)
{
    chooseFile(exampleRun(QStringLiteral("Przyklad")));
    FrmKrWyk *w = openChartWindow();
    bool dialogOpenWhileDrawing = true;
    // The handler records whether the chart dialog still exists at the moment chartDrawn fires.
    // Passing `w` as context ties the connection to the window's lifetime.
    QObject::connect(w, &FrmKrWyk::chartDrawn, w,
                     [&] { dialogOpenWhileDrawing = window(QStringLiteral("FrmWCh")) != nullptr; });
    click(w, QStringLiteral("ChD"));
    auto *dialog = window<FrmWCh>(QStringLiteral("FrmWCh"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Option2"))->isChecked());
    click(dialog, QStringLiteral("Command2"));
    // Right after OK, Timer2 is running and no chart exists yet. The drawing waits for the timer,
    // which lets the dialog close first.
    EXPECT_TRUE(child<QTimer>(w, QStringLiteral("Timer2"))->isActive());
    EXPECT_EQ(w->chartCount(), 0);
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    EXPECT_FALSE(dialogOpenWhileDrawing);
    EXPECT_EQ(plot.PlotKind, ChartKinds::TimeFunctions);

    // The three default curves with their legends, and both scales.
    const Drawing &d = w->drawing();
    // More than 100 cyan and green segments each show that the speed and current curves were drawn
    // point by point.
    EXPECT_GT(lines(d, kCyan).size(), 100u);
    EXPECT_GT(lines(d, kGreen).size(), 100u);
    EXPECT_FALSE(lines(d, kRed).empty());  // a constant load: few long pieces
    const std::pair<const char *, const char *> legends[] = {
        {"LabEt(1)", "Tload"}, {"LabEt(2)", "Omega"}, {"LabEt(3)", "Ia"}};
    for (const auto &[id, caption] : legends) {
        EXPECT_TRUE(label(d, id).visible) << id;
        EXPECT_EQ(label(d, id).text, caption);
    }
    // LabEt(0) carries the efficiency legend in the power chart and stays hidden for the time
    // functions.
    EXPECT_FALSE(label(d, "LabEt(0)").visible);
    EXPECT_TRUE(label(d, "LabEt(7)").text.startsWith(QStringLiteral("Ia/Ian=")));
    EXPECT_TRUE(label(d, "Lbl(5)").text.startsWith(QStringLiteral("Nm rd/s\n")));
    EXPECT_TRUE(label(d, "Lbl(13)").text.startsWith(QStringLiteral(" V; A\n")));
    // The file line ends with the size and the number of records, as in the chooser: 32064 bytes
    // and 1000 points.
    EXPECT_TRUE(label(d, "Lbl(12)").text.endsWith(QStringLiteral("(32.064 kB; Ilość danych: 1000)")));
    EXPECT_TRUE(label(d, "Lbl(4)").text.endsWith(QStringLiteral(" {s}")));

    // The image holds curves and labels; the progress bar has run and gone.
    EXPECT_EQ(w->image().size(), w->size() * w->devicePixelRatioF());
    EXPECT_TRUE(imageHolds(w->image(), kCyan));
    EXPECT_TRUE(imageHolds(w->image(), kGreen));
    auto *progress = child<QProgressBar>(w, QStringLiteral("ProgressBar1"));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_GE(progress->value(), 99);

    // A click on a label is not a click on the window; beside it, it is.
    const Label &omega = label(d, "LabEt(2)");
    // Label positions are in twips, so they are converted to window pixels and moved two pixels
    // inward to land on the label itself.
    const QPoint onLabel(common::chrome::twipsToPixels(omega.pos.x(), w) + 2,
                         common::chrome::twipsToPixels(omega.pos.y(), w) + 2);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, onLabel);
    EXPECT_EQ(window(QStringLiteral("FrmWCh")), nullptr);
    // Three pixels from the right edge at mid height is clear of every label.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() - 3, w->height() / 2));
    EXPECT_NE(window(QStringLiteral("FrmWCh")), nullptr);
}

TEST_F(ChartWindowTest, DrawsEveryKindFromTheSameFile)
{
    chooseFile(exampleRun(QStringLiteral("Przyklad")));
    FrmKrWyk *w = openChartWindow();
    // Each case names a label id, the start of the caption that kind gives it, and whether the
    // second label column is shown.
    struct Case {
        qint16 kind;
        const char *id;
        const char *starts;  // caption the kind gives that label
        bool secondColumn;   // Lbl(13)..Lbl(19) shown
    } cases[] = {
        {ChartKinds::DynamicCharacteristic, "Lbl(5)", "Nm\n", false},
        {ChartKinds::ResistorPowers, "LabEt(4)", "Ad1(t=0;", false},
        {ChartKinds::StartingDiagram, "Lbl(5)", "rd/s\n", false},
        {ChartKinds::PowerEfficiency, "LabEt(0)", "Sprawność", true},
        {ChartKinds::TimeFunctions, "LabEt(2)", "Omega", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        confirmChart(w, c.kind);
        EXPECT_EQ(plot.PlotKind, c.kind);
        EXPECT_EQ(plot.OfferedKind, c.kind);
        const Label &l = label(w->drawing(), c.id);
        EXPECT_TRUE(l.visible);
        EXPECT_TRUE(l.text.startsWith(QString::fromUtf8(c.starts))) << qPrintable(l.text);
        EXPECT_EQ(label(w->drawing(), "Lbl(13)").visible, c.secondColumn);
        // Two kinds draw 12 vertical grid lines and the other three draw 13.
        EXPECT_EQ(verticalGridLines(w->drawing()), c.kind == ChartKinds::DynamicCharacteristic
                                                           || c.kind == ChartKinds::ResistorPowers
                                                       ? 12
                                                       : 13);
        // Each kind draws something in opaque yellow or cyan, so the check shows that curves
        // reached the image, not just labels.
        EXPECT_TRUE(imageHolds(w->image(), 0xffffff00) || imageHolds(w->image(), kCyan));
    }
}

TEST_F(ChartWindowTest, ReopeningRedrawsTheLastChartWithoutADialog)
{
    chooseFile(exampleRun(QStringLiteral("Przyklad")));
    FrmKrWyk *w = openChartWindow();
    confirmChart(w, ChartKinds::PowerEfficiency);
    QStringList before;
    // A label's snapshot is its id, plus "=" and the text when it is visible. Hidden labels
    // therefore compare by id only, and stale text in a hidden label does not matter.
    for (const Label &l : w->drawing().labels)
        before << l.id + (l.visible ? QStringLiteral("=") + l.text : QString());
    click(w, QStringLiteral("Exit"));
    settle();
    ASSERT_EQ(window(QStringLiteral("FrmKrWyk")), nullptr);

    // Opening the window again redraws the stored chart on its own. No dialog, chooser or message
    // appears.
    w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    QStringList after;
    for (const Label &l : w->drawing().labels)
        after << l.id + (l.visible ? QStringLiteral("=") + l.text : QString());
    EXPECT_EQ(after, before);
    EXPECT_EQ(window(QStringLiteral("FrmWCh")), nullptr);
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), nullptr);
    EXPECT_TRUE(messages().empty());
    click(w, QStringLiteral("Exit"));
    settle();

    // The starting-resistor chart of a file without starting steps opens as
    // the time functions.
    chooseFile(exampleRun(QStringLiteral("BezRozruchu"), false));
    // Both fields name a kind this file cannot show. Reopening rewrites both to TimeFunctions, so
    // the next dialog opens on a kind that works.
    plot.PlotKind = plot.OfferedKind = ChartKinds::ResistorPowers;
    w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    EXPECT_EQ(plot.PlotKind, ChartKinds::TimeFunctions);
    EXPECT_EQ(plot.OfferedKind, ChartKinds::TimeFunctions);
    EXPECT_EQ(label(w->drawing(), "LabEt(3)").text, QStringLiteral("Ia"));
}

TEST_F(ChartWindowTest, ThePointerReadsTheValuesUnderItAndAPressStillOpensTheDialog)
{
    chooseFile(exampleRun(QStringLiteral("Przyklad")));
    plot.PlotKind = ChartKinds::TimeFunctions;
    FrmKrWyk *w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    const QImage picture = w->image();
    // The readout is an overlay above the chart, separate from the chart's kept image.
    const common::chrome::ValueReadout *overlay = w->valueReadout();
    ASSERT_NE(overlay, nullptr);
    // shown() is empty until the pointer rests over the plot.
    EXPECT_FALSE(overlay->shown());

    // Over the middle of the plot: time, then the three default curves.
    const QPoint middle(w->width() / 2, w->height() / 2);
    QTest::mouseMove(w, middle);
    ASSERT_TRUE(waitFor([&] { return overlay->shown().has_value(); }));
    QStringList texts;
    for (const auto &line : overlay->shown()->lines)
        texts << line.text;
    // Four lines: the time first, then one line for each default curve.
    ASSERT_EQ(texts.size(), 4) << qPrintable(texts.join(QLatin1Char('|')));
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("t = "))) << qPrintable(texts[0]);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral(" s")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Omega = ")) && texts[2].endsWith(QStringLiteral(" rad/s")));
    // The C locale the fixture sets gives '.', so the readout's numbers use the session's format.
    EXPECT_TRUE(texts[2].contains(session.locale.decimalPoint())) << qPrintable(texts.join(QLatin1Char('|')));  // the session's number format
    EXPECT_EQ(overlay->shown()->lines[3].colour, kGreen);
    EXPECT_TRUE(overlay->isVisible());
    // The chart's own picture, which saving and copying use, is untouched.
    EXPECT_EQ(w->image(), picture);

    // Leaving the window takes it away; above the plot there is nothing to read.
    QEvent leave(QEvent::Leave);
    // The Leave event is sent directly so the test does not depend on a real pointer leaving the
    // window.
    QCoreApplication::sendEvent(w, &leave);
    EXPECT_FALSE(overlay->shown());
    // The pointer is moved to 5 % of the window's height, converted to twips and back, which is a
    // point above the plot.
    QTest::mouseMove(w, QPoint(middle.x(), common::chrome::twipsToPixels(0.05 * common::chrome::pixelsToTwips(w->height(), w), w)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(overlay->shown());

    // A press where the values are shown still opens the chart dialog.
    QTest::mouseMove(w, middle);
    ASSERT_TRUE(waitFor([&] { return overlay->shown().has_value(); }));
    // A press over the plot opens the chart dialog even while the readout is shown.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_NE(window(QStringLiteral("FrmWCh")), nullptr);
}

TEST_F(ChartWindowTest, ExposureRepaintsTheImageWithoutReadingTheFile)
{
    chooseFile(exampleRun(QStringLiteral("Przyklad")));
    plot.PlotKind = ChartKinds::TimeFunctions;
    FrmKrWyk *w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    const QImage drawn = w->image();
    // Once the results file is gone, any repaint that reread it would show up as a changed picture
    // or a new chart.
    QFile::remove(plot.ResultsPath);

    w->hide();
    // Hiding and showing again forces the window to be exposed anew.
    w->showFullScreen();
    settle();
    w->repaint();
    // The chart count is unchanged, so the exposure repainted the kept image without drawing
    // again.
    EXPECT_EQ(w->chartCount(), 1);
    // Under the toolbar the window shows exactly the kept image.
    const int top = common::chrome::twipsToPixels(420, w);
    // Only the area below the 420-twip toolbar is compared, since the toolbar covers the image
    // above it.
    const QImage shown = w->grab(QRect(0, top, w->width(), w->height() - top)).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, drawn.copy(0, top, drawn.width(), drawn.height() - top).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ChartWindowTest, LargeScreensDrawTheWholeGrid)
{
    chooseFile(exampleRun(QStringLiteral("Przyklad")));
    plot.PlotKind = ChartKinds::TimeFunctions;
    FrmKrWyk *w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    for (const QSize size : {QSize(2560, 1440), QSize(3840, 2160)}) {
        SCOPED_TRACE(size.width());
        // Leaving the full-screen state lets setGeometry set exactly the size under test.
        w->setWindowState(Qt::WindowNoState);
        w->setGeometry(QRect(QPoint(0, 0), size));
        settle();
        ASSERT_EQ(w->size(), size);
        const int before = w->chartCount();
        // The chart is drawn again at the new size; a resize by itself is not relied on to redraw.
        w->startChart(ChartKinds::TimeFunctions);
        ASSERT_TRUE(waitFor([&] { return w->chartCount() == before + 1; }));
        int rows = 0, verticals = 0;
        double lowestX = 1e9;
        // Grey segments that keep the same y count as grid rows, and all others as grid columns.
        // The leftmost column marks where the plot starts.
        for (const Line &l : lines(w->drawing(), kGrey)) {
            if (l.from.y() == l.to.y()) {
                ++rows;
            } else {
                ++verticals;
                lowestX = std::min(lowestX, l.from.x());
            }
        }
        EXPECT_EQ(rows, 7);
        EXPECT_EQ(verticals, 13);
        // The plot starts at 12 % of the width in drawing units. For 2560 pixels that is 0.12 ×
        // 2560 × 15 = 4608, within 15.
        EXPECT_NEAR(lowestX, 0.12 * size.width() * 15, 15);
        EXPECT_EQ(w->image().size(), size * w->devicePixelRatioF());
        // The progress bar follows the bottom edge.
        EXPECT_EQ(child<QProgressBar>(w, QStringLiteral("ProgressBar1"))->geometry().bottom(), size.height() - 1);
    }
}


TEST_F(ChartWindowTest, TheChartLeavesAsPngSvgPdfAndThroughTheClipboard)
{
    // "Symulacja" gives the suggested picture name checked below.
    chooseFile(exampleRun(QStringLiteral("Symulacja")));
    plot.PlotKind = ChartKinds::TimeFunctions;
    FrmKrWyk *w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    auto *save = w->findChild<QAction *>(QStringLiteral("SaveImage"));
    ASSERT_TRUE(save->isEnabled());

    // PNG: the window's pixels, with the chart's colours.
    prompts.fileNames.push_back(pathOf(QStringLiteral("Symulacja_przebiegi.png")));
    save->trigger();
    const auto dialogs = prompts.callsOf(PromptCall::Kind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Zapisz wykres jako..."));
    // The suggested name is built from the results name: "Symulacja" gives
    // "Symulacja_przebiegi.png" in the work folder.
    EXPECT_EQ(dialogs[0].folder, QDir(data.WorkFolder).filePath(QStringLiteral("Symulacja_przebiegi.png")));
    EXPECT_TRUE(dialogs[0].text.contains(QStringLiteral("*.png")) && dialogs[0].text.contains(QStringLiteral("*.svg"))
                && dialogs[0].text.contains(QStringLiteral("*.pdf")));
    const QImage png(pathOf(QStringLiteral("Symulacja_przebiegi.png")));
    ASSERT_EQ(png.size(), w->size());
    QSet<QRgb> colours;
    // Sampling every second pixel in both directions is enough to find each curve colour. Alpha is
    // forced to opaque as in imageHolds.
    for (int y = 0; y < png.height(); y += 2)
        for (int x = 0; x < png.width(); x += 2)
            colours.insert(png.pixel(x, y) | 0xff000000);
    for (const QRgb colour : {kCyan, kGreen, kRed, kGrey})
        EXPECT_TRUE(colours.contains(colour)) << std::hex << colour;

    // SVG: the labels are text.
    prompts.fileNames.push_back(pathOf(QStringLiteral("wykres.svg")));
    save->trigger();
    QFile svg(pathOf(QStringLiteral("wykres.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svg.readAll());
    // Text between '>' and '<' shows that the legend is a text element of the SVG, not drawn
    // outlines.
    EXPECT_TRUE(svgText.contains(QStringLiteral(">Omega<"))) << "legend";
    EXPECT_TRUE(svgText.contains(label(w->drawing(), QStringLiteral("Lbl(6)")).text)) << "scale";

    // PDF: the labels are text a reader can find.
    prompts.fileNames.push_back(pathOf(QStringLiteral("wykres.pdf")));
    save->trigger();
    ASSERT_TRUE(QFileInfo(pathOf(QStringLiteral("wykres.pdf"))).size() > 0);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the PDF is checked only for being non-empty. With it, the labels must come
    // out as extractable text.
    if (!pdftotext.isEmpty()) {
        QProcess reader;
        reader.start(pdftotext, {pathOf(QStringLiteral("wykres.pdf")), QStringLiteral("-")});
        // The extractor gets at most 10 seconds.
        ASSERT_TRUE(reader.waitForFinished(10000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Omega")));
        EXPECT_TRUE(text.contains(label(w->drawing(), QStringLiteral("Lbl(6)")).text));
    }

    // Ctrl+C: the window's picture on the clipboard.
    QApplication::clipboard()->clear();
    // copyImage() is called directly so the test does not depend on keyboard focus.
    w->copyImage();
    EXPECT_EQ(QApplication::clipboard()->image().size(), w->size());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChartWindowTest, ANameWithoutExtensionIsWrittenAsTheTypeChosenInTheDialog)
{
    chooseFile(exampleRun(QStringLiteral("Symulacja")));
    plot.PlotKind = ChartKinds::TimeFunctions;
    FrmKrWyk *w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    const QString png = QStringLiteral("Obraz PNG (*.png)");
    const QString svg = QStringLiteral("Rysunek wektorowy SVG (*.svg)");
    const QString pdf = QStringLiteral("Dokument PDF (*.pdf)");
    // Each case gives the typed name, the file type picked in the dialog, the file expected on
    // disk and its leading signature bytes.
    const struct {
        const char *typed;
        QString type;
        const char *written;
        QByteArray start;  // the file's first bytes
    } cases[] = {
        {"wykres_a", pdf, "wykres_a.pdf", "%PDF"},
        {"wykres_b", svg, "wykres_b.svg", "<?xml"},
        {"wykres_c", png, "wykres_c.png", "\x89PNG"},
        {"wykres.v2", pdf, "wykres.v2.pdf", "%PDF"},
        {"wykres_d.svg", pdf, "wykres_d.svg", "<?xml"},  // the typed extension wins
    };
    for (const auto &c : cases) {
        prompts.fileNames.push_back(pathOf(QString::fromLatin1(c.typed)));
        prompts.fileTypes.push_back(c.type);
        // saveImage() returns the path it actually wrote, with the extension added where one was
        // needed.
        EXPECT_EQ(w->saveImage(), pathOf(QString::fromLatin1(c.written))) << c.typed;
        QFile file(pathOf(QString::fromLatin1(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written;
        // The first bytes show that the content matches the extension, whatever type the dialog
        // had.
        EXPECT_TRUE(file.read(c.start.size()) == c.start) << c.written;
    }
    EXPECT_TRUE(messages().empty());

    // Replacing asks about the file the chosen type names.
    prompts.fileNames.push_back(pathOf(QStringLiteral("wykres_a")));
    prompts.fileTypes.push_back(pdf);
    prompts.answers.push_back(common::ui::Answer::No);
    EXPECT_TRUE(w->saveImage().isEmpty());
    ASSERT_EQ(messages().size(), 1u);
    // The question names the file in native separators, with the added extension.
    EXPECT_TRUE(messages()[0].text.contains(QDir::toNativeSeparators(pathOf(QStringLiteral("wykres_a.pdf")))))
        << messages()[0].text.toStdString();
}

TEST_F(ChartWindowTest, AFailedChartSaveIsReportedAndReplacingAsksFirst)
{
    chooseFile(exampleRun(QStringLiteral("Symulacja")));
    plot.PlotKind = ChartKinds::TimeFunctions;
    FrmKrWyk *w = openChartWindow();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 1; }));
    // The older picture's content is arbitrary bytes, so any overwrite would show up in the byte
    // comparison at the end.
    const QString older = writeBytes(QStringLiteral("stary.png"), QByteArray("older picture"));

    // "No" keeps the older file.
    prompts.fileNames.push_back(older);
    prompts.answers.push_back(common::ui::Answer::No);
    // Answering No to the replace question writes nothing and returns an empty path.
    EXPECT_TRUE(w->saveImage().isEmpty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Question);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Pytanie."));

    // A folder that cannot hold the file: the Polish message, nothing lost.
    prompts.fileNames.push_back(older + QStringLiteral("/wykres.png"));
    EXPECT_TRUE(w->saveImage().isEmpty());
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].icon, Icon::Error);
    EXPECT_EQ(messages()[1].title, QStringLiteral(" Błąd zapisu pliku."));
    EXPECT_TRUE(messages()[1].text.startsWith(QStringLiteral(" Nie można zapisać pliku: ")));
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A failed write must leave the existing file untouched.
    EXPECT_EQ(file.readAll(), QByteArray("older picture"));
}

} // namespace
} // namespace dravik::testing

namespace dravik::testing {
namespace {

// The chooser opened from "Compare", found among the top-level windows.
QDialog *comparisonChooser()
{
    // The chooser and the comparison chooser share the object name FrmWybP, so only the title
    // tells them apart. Hidden dialogs are skipped.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *chooser = qobject_cast<QDialog *>(w);
        if (chooser && chooser->objectName() == QStringLiteral("FrmWybP") && chooser->isVisible()
            && chooser->windowTitle() == QStringLiteral("Porównaj z innym plikiem wyników"))
            return chooser;
    }
    return nullptr;
}

QStringList entries(QWidget *chooser)
{
    // Without a File1 list the loop condition stops at once and an empty list comes back.
    auto *list = chooser->findChild<QListWidget *>(QStringLiteral("File1"));
    QStringList names;
    for (int i = 0; list && i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

// Everything the mouse does in the chart window, the keyboard does: Tab
// reaches the toolbar's buttons and Space or Return presses them; the keys
// open the chooser, the chart dialog and the comparison; the chart dialog
// starts on the offered kind and Return draws the option that has the focus.
TEST_F(ChartWindowTest, TheKeyboardReachesEveryCommand)
{
    // The window opens with a time-functions chart already drawn, so Compare and the other
    // chart-dependent buttons are enabled.
    const QString run = exampleRun(QStringLiteral("Przyklad"));
    FrmKrWyk *w = openChartWindowOn(run, ChartKinds::TimeFunctions);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    // Each dialog is rejected and the window activated again, so the next key goes to the chart
    // window. EXPECT is used because a lambda cannot stop the test with ASSERT.
    const auto closeDialog = [&](const char *name) {
        auto *dialog = window<QDialog>(QString::fromLatin1(name));
        EXPECT_NE(dialog, nullptr) << name;
        if (dialog)
            dialog->reject();
        settle();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    };

    // Tab walks over the toolbar's six buttons in use ("Usuń pomiary" waits for pomiary).
    QStringList reached;
    // At most 14 Tabs, stopping once six distinct tool buttons have held the focus. The keys go to
    // the focus widget, or to the window when nothing has focus.
    for (int k = 0; k < 14 && reached.size() < 6; ++k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
        const QWidget *focus = QApplication::focusWidget();
        if (focus && !reached.contains(focus->objectName()) && qobject_cast<const QToolButton *>(focus))
            reached << focus->objectName();
    }
    // Compared as sets, because only which buttons the focus reaches is required, not their order.
    EXPECT_EQ(QSet<QString>(reached.begin(), reached.end()),
              (QSet<QString>{"Open", "ChD", "SaveImage", "Compare", "Measured", "Exit"}));
    // Return on "Open", Space on "ChD".
    auto *open = child<QToolButton>(w, QStringLiteral("Open"));
    // Focus is given as if by Tab, so the button reacts to keys the way it would after tabbing.
    open->setFocus(Qt::TabFocusReason);
    QTest::keyClick(open, Qt::Key_Return);
    closeDialog("FrmWybP");
    auto *chd = child<QToolButton>(w, QStringLiteral("ChD"));
    chd->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chd, Qt::Key_Space);
    closeDialog("FrmWCh");

    // The keys of the buttons.
    QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
    closeDialog("FrmWybP");
    QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
    // Ctrl+P opens the comparison chooser, recognised by its title.
    EXPECT_NE(comparisonChooser(), nullptr);
    closeDialog("FrmWybP");

    // Ctrl+R: the chart dialog, its focus on the offered kind; Down moves to
    // the next kind and Return draws it.
    QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
    auto *dialog = window<FrmWCh>(QStringLiteral("FrmWCh"));
    ASSERT_NE(dialog, nullptr);
    // The dialog is made the active window so the arrow and Return keys go to it.
    QApplication::setActiveWindow(dialog);
    settle();
    auto *option2 = child<QRadioButton>(dialog, QStringLiteral("Option2"));
    // The focus starts on Option2 because the offered kind is the time functions.
    EXPECT_EQ(dialog->focusWidget(), option2);
    QTest::keyClick(option2, Qt::Key_Down);
    auto *option3 = child<QRadioButton>(dialog, QStringLiteral("Option3"));
    EXPECT_EQ(dialog->focusWidget(), option3);
    // Down both moves the focus and checks the next radio button, as a group of auto-exclusive
    // buttons does.
    EXPECT_TRUE(option3->isChecked());
    QTest::keyClick(option3, Qt::Key_Return);
    // The count of 2 is the first chart plus this one.
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 2; }));
    EXPECT_EQ(plot.PlotKind, ChartKinds::ResistorPowers);
}

// "Compare" serves the time functions only: greyed before the first chart
// and for the other kinds.
TEST_F(ChartWindowTest, CompareIsOfferedWhileTheTimeFunctionsAreShown)
{
    // The window opens drawing the dynamic characteristic, so Compare starts greyed.
    FrmKrWyk *w = openChartWindowOn(exampleRun(QStringLiteral("Przyklad")), ChartKinds::DynamicCharacteristic);
    ASSERT_NE(w, nullptr);
    auto *compare = w->findChild<QAction *>(QStringLiteral("Compare"));
    ASSERT_NE(compare, nullptr);
    EXPECT_FALSE(compare->isEnabled());
    confirmChart(w, ChartKinds::TimeFunctions);
    EXPECT_TRUE(compare->isEnabled());
    // The tool button follows its action's enabled state.
    EXPECT_TRUE(child<QToolButton>(w, QStringLiteral("Compare"))->isEnabled());
    confirmChart(w, ChartKinds::PowerEfficiency);
    EXPECT_FALSE(compare->isEnabled());
}

// The whole round: a foreign file refused, a current-limit run laid over the
// example and drawn at once, "Anuluj" changing nothing, "(bez porównania)"
// offered only while a comparison is shown and taking it away.
TEST_F(ChartWindowTest, ComparisonChooserSetsAndRemovesTheComparedRun)
{
    const QString example = exampleRun(QStringLiteral("Przyklad"));
    // The last argument makes this the current-limit run that is compared. Its ".ch" file sorts
    // between "Obcy.ch" and "Przyklad.ch".
    const QString limited = vdtest::writeExampleRun(folder.path(), QStringLiteral("Ograniczenie"), true);
    ASSERT_FALSE(limited.isEmpty());
    writeBytes(QStringLiteral("Obcy.ch"), QByteArray(96, 'x'));
    // The ordinary chooser's remembered position is set to 2. The comparison chooser neither uses
    // it nor changes it.
    plot.ChooserPosition = 2;
    FrmKrWyk *w = openChartWindowOn(example, ChartKinds::TimeFunctions);
    ASSERT_NE(w, nullptr);
    // The count of green segments without a comparison is the baseline for the dashed Ia that gets
    // added and later removed.
    const size_t ownGreen = lines(w->drawing(), kGreen).size();
    const PlotSelection before = plot;

    // No comparison yet: only the files, none highlighted; "Anuluj" keeps all.
    click(w, QStringLiteral("Compare"));
    QDialog *chooser = comparisonChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(entries(chooser), (QStringList{"Obcy.ch", "Ograniczenie.ch", "Przyklad.ch"}));
    auto *ok = child<QPushButton>(chooser, QStringLiteral("Command2"));
    // Nothing is highlighted yet, so OK is greyed.
    EXPECT_FALSE(ok->isEnabled());
    clickEntry(chooser, QStringLiteral("Ograniczenie.ch"));
    EXPECT_EQ(labelText(chooser, "Label1"), QStringLiteral("Plik: Ograniczenie.ch"));
    click(chooser, QStringLiteral("Command1"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), nullptr);
    EXPECT_TRUE(plot.ComparePath.isEmpty());
    EXPECT_EQ(plot.ResultsPath, before.ResultsPath);
    EXPECT_EQ(plot.ChooserPosition, before.ChooserPosition);
    // The short wait shows that cancelling started no redraw.
    QTest::qWait(20);
    EXPECT_EQ(w->chartCount(), 1);

    // OK on `entry` of a new comparison chooser refused with the message
    // given; the chooser stays, OK waiting for another entry, nothing changed.
    const auto refused = [&](const QString &entry, Icon icon, const QString &title, const QString &text) -> QDialog * {
        const QString comparedBefore = plot.ComparePath;
        const size_t shown = messages().size();
        click(w, QStringLiteral("Compare"));
        QDialog *refusing = comparisonChooser();
        if (!refusing)
            return nullptr;
        clickEntry(refusing, entry);
        click(refusing, QStringLiteral("Command2"));
        settle();
        EXPECT_EQ(messages().size(), shown + 1);
        if (messages().size() == shown + 1) {
            EXPECT_EQ(messages().back().icon, icon);
            EXPECT_EQ(messages().back().title, title);
            EXPECT_EQ(messages().back().text, text);
        }
        EXPECT_EQ(comparisonChooser(), refusing);
        EXPECT_FALSE(child<QPushButton>(refusing, QStringLiteral("Command2"))->isEnabled());
        EXPECT_EQ(plot.ComparePath, comparedBefore);
        return refusing;
    };

    // A file that is no results file is refused as by the other chooser.
    chooser = refused(QStringLiteral("Obcy.ch"), Icon::Error, QStringLiteral(" Błąd pliku."),
                      QStringLiteral(" Niewłaściwy format pliku!"));
    ASSERT_NE(chooser, nullptr);
    ok = child<QPushButton>(chooser, QStringLiteral("Command2"));

    // The current-limit run: drawn over the example at once, dashed, named
    // in the second file line; the chart's own file stays the chosen one.
    clickEntry(chooser, QStringLiteral("Ograniczenie.ch"));
    EXPECT_TRUE(ok->isEnabled());
    click(chooser, QStringLiteral("Command2"));
    // Accepting redraws at once: a second chart with the comparison over the example.
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 2; }));
    EXPECT_EQ(window(QStringLiteral("FrmWybP")), nullptr);
    EXPECT_EQ(plot.ComparePath, limited);
    EXPECT_EQ(plot.ResultsPath, example);
    EXPECT_EQ(plot.ChooserPosition, before.ChooserPosition);
    const Label &second = label(w->drawing(), QStringLiteral("Lbl(20)"));
    EXPECT_TRUE(second.visible);
    EXPECT_TRUE(second.text.startsWith(QStringLiteral("Porównanie (linie przerywane): ") + limited));
    // More than 20 extra green segments show the compared run's current, drawn dashed.
    EXPECT_GT(lines(w->drawing(), kGreen).size(), ownGreen + 20);
    // Both lines inside the window, the second under the first.
    const auto measure = common::drawing::fontMeasure(common::drawing::FontSet::standard(), w->logicalDpiY());
    const QRectF firstBox = common::drawing::labelRect(label(w->drawing(), QStringLiteral("Lbl(12)")), measure);
    const QRectF secondBox = common::drawing::labelRect(second, measure);
    // The second file line starts no higher than one twip above the first one's bottom.
    EXPECT_GE(secondBox.top(), firstBox.bottom() - 1);
    // Its bottom stays within the window's height in twips.
    EXPECT_LE(secondBox.bottom(), common::chrome::pixelsToTwips(w->height(), w) + 1);

    // Now "(bez porównania)" comes first and the compared run is highlighted;
    // "Anuluj" still changes nothing.
    click(w, QStringLiteral("Compare"));
    chooser = comparisonChooser();
    ASSERT_NE(chooser, nullptr);
    // With a comparison shown, "(bez porównania)" takes row 0 and moves every file down by one
    // row.
    EXPECT_EQ(entries(chooser), (QStringList{"(bez porównania)", "Obcy.ch", "Ograniczenie.ch", "Przyklad.ch"}));
    // The compared "Ograniczenie.ch" is highlighted at row 2, one row later than in the list
    // without the extra entry.
    EXPECT_EQ(child<QListWidget>(chooser, QStringLiteral("File1"))->currentRow(), 2);
    EXPECT_TRUE(child<QPushButton>(chooser, QStringLiteral("Command2"))->isEnabled());
    click(chooser, QStringLiteral("Command1"));
    settle();
    QTest::qWait(20);
    EXPECT_EQ(plot.ComparePath, limited);
    EXPECT_EQ(w->chartCount(), 2);

    // A chart showing no curve refuses the comparison with the chart dialog's warning.
    plot.ShowOmega = plot.ShowIa = plot.ShowTload = false;
    chooser = refused(QStringLiteral("Przyklad.ch"), Icon::Warning, QStringLiteral(" Uwaga"),
                      QStringLiteral(" Należy zaznaczyć wykreślenie co najmniej jednej charakterystyki."));
    ASSERT_NE(chooser, nullptr);
    plot.ShowOmega = plot.ShowIa = plot.ShowTload = true;

    // "(bez porównania)" takes the comparison away and draws the chart alone.
    clickEntry(chooser, QStringLiteral("(bez porównania)"));
    // The entry that removes the comparison names no file, so Label1 is blank.
    EXPECT_TRUE(labelText(chooser, "Label1").isEmpty());
    click(chooser, QStringLiteral("Command2"));
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 3; }));
    EXPECT_TRUE(plot.ComparePath.isEmpty());
    EXPECT_FALSE(label(w->drawing(), QStringLiteral("Lbl(20)")).visible);
    // The green count returns exactly to the baseline, so no dashed segment of the compared run
    // remains.
    EXPECT_EQ(lines(w->drawing(), kGreen).size(), ownGreen);
    click(w, QStringLiteral("Compare"));
    chooser = comparisonChooser();
    ASSERT_NE(chooser, nullptr);
    // Once nothing is compared, the entry that removes a comparison is offered no more.
    EXPECT_FALSE(entries(chooser).contains(QStringLiteral("(bez porównania)")));
    click(chooser, QStringLiteral("Command1"));
    settle();
    // Two messages in all: the refused foreign file and the refused chart with no curve.
    EXPECT_EQ(messages().size(), 2u);
}

// The saved and copied pictures are the drawing on the screen: both runs
// and both file lines.
TEST_F(ChartWindowTest, SavedComparisonHoldsBothRuns)
{
    // Setting ComparePath before the window opens makes the first drawing include the compared
    // run.
    plot.ComparePath = vdtest::writeExampleRun(folder.path(), QStringLiteral("Ograniczenie"), true);
    FrmKrWyk *w = openChartWindowOn(exampleRun(QStringLiteral("Symulacja")), ChartKinds::TimeFunctions);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(label(w->drawing(), QStringLiteral("Lbl(20)")).visible);
    prompts.fileNames.push_back(pathOf(QStringLiteral("wykres.svg")));
    w->findChild<QAction *>(QStringLiteral("SaveImage"))->trigger();
    QFile svg(pathOf(QStringLiteral("wykres.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(svgText.contains(QStringLiteral("Plik z danymi: ")));
    EXPECT_TRUE(svgText.contains(QStringLiteral("Porównanie (linie przerywane): ")));

    // The window's pixels and the clipboard's are the same picture.
    QApplication::clipboard()->clear();
    w->copyImage();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // The clipboard holds the kept image itself, not a grab of the screen.
    EXPECT_EQ(copied, w->image().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(messages().empty());
}

} // namespace dravik::testing

namespace dravik::testing {

// The chart under the scale factor the test below sets: the whole chart in
// the window's pixels, to the right end of its grid and down to its file
// line, and no two of its axis and scale labels on one another.
TEST_F(ChartWindowTest, ScaleFactorChild)
{
    // This test runs only in the child process started by WholeChartAtEveryScaleFactor, which sets
    // the variable.
    if (qEnvironmentVariableIsEmpty("VD_SCALE_CHILD"))
        GTEST_SKIP() << "run by WholeChartAtEveryScaleFactor";
    FrmKrWyk *w = openChartWindowOn(exampleRun(QStringLiteral("Przyklad")), ChartKinds::TimeFunctions);
    ASSERT_NE(w, nullptr);
    settle();
    // The window's device pixels: a screen grab of this platform crops them
    // to the logical size above a ratio of 1, a widget grab paints them at
    // the logical size below it.
    const QImage shown = (w->devicePixelRatioF() < 1 ? w->screen()->grabWindow(w->winId()) : w->grab())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull());
    // When VD_SCALE_SHOT names a file, the grab is saved there so a failing factor can be looked
    // at.
    if (const QString keep = qEnvironmentVariable("VD_SCALE_SHOT"); !keep.isEmpty())
        shown.save(keep);
    // Grey grid pixels in the right tenth, and the file line under the plot.
    const auto greyIn = [&](QRect area) {
        int n = 0;
        area &= shown.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += QColor(shown.pixel(x, y)) == QColor(128, 128, 128);
        return n;
    };
    const int dw = shown.width(), dh = shown.height();
    // The right tenth of the width, over the middle half of the height, must hold more grey pixels
    // than an eighth of the height; at 1080 rows that is more than 135.
    EXPECT_GT(greyIn(QRect(dw * 9 / 10, dh / 4, dw / 10, dh / 2)), dh / 8);
    // The top of the chart, its first scale label, below the toolbar.
    const Label &top = label(w->drawing(), QStringLiteral("Lbl(5)"));
    ASSERT_TRUE(top.visible);
    const QRect bar = child<QToolBar>(w, QStringLiteral("Toolbar1"))->geometry();
    // The first scale label, mapped to window pixels, must not start above the toolbar's bottom
    // edge.
    EXPECT_GE(w->windowPixels(top.pos).y(), bar.bottom());
    int fileLine = 0;
    // The bottom 8 % of rows across the left half must hold more than 20 light pixels, so the file
    // line is drawn inside the window.
    for (int y = int(dh * 0.92); y < dh; ++y)
        for (int x = 0; x < dw / 2; ++x)
            fileLine += QColor(shown.pixel(x, y)).lightness() > 60;
    EXPECT_GT(fileLine, 20);
    const auto measure = common::drawing::fontMeasure(common::drawing::FontSet::standard(), w->logicalDpiY());
    std::vector<std::pair<QString, QRectF>> labels;
    // Only visible, non-empty labels among Lbl(0) to Lbl(20) take part; at least 20 of them must
    // be present for the overlap check to mean something.
    for (int i = 0; i <= 20; ++i) {
        const Label &l = label(w->drawing(), QStringLiteral("Lbl(%1)").arg(i));
        if (l.visible && !l.text.isEmpty())
            labels.emplace_back(l.id, common::drawing::labelRect(l, measure));
    }
    ASSERT_GE(labels.size(), 20u);
    for (size_t a = 0; a < labels.size(); ++a)
        for (size_t b = a + 1; b < labels.size(); ++b)
            EXPECT_FALSE(labels[a].second.intersects(labels[b].second))
                << qPrintable(labels[a].first) << " / " << qPrintable(labels[b].first);
}

// From a quarter to four times the normal size of everything, the chart
// window shows its whole chart with its labels apart.
TEST_F(ChartWindowTest, WholeChartAtEveryScaleFactor)
{
    // QT_SCALE_FACTOR is read when the application starts, so each factor needs a fresh process
    // running this same test binary.
    for (const char *factor : {"0.25", "0.3", "1", "2", "3.7", "4"}) {
        SCOPED_TRACE(factor);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor));
        env.insert(QStringLiteral("VD_SCALE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Merged channels put the child's errors into the output shown with a failure.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ChartWindowTest.ScaleFactorChild")});
        // Each child gets up to two minutes.
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        // The exit code alone would also be 0 for a skipped test, so the summary must report one
        // test passed.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    }
}

// Measured points belong to the chart window: Ctrl+M attaches a file (an
// oscillogram: semicolons, decimal commas, units in the header) to the chart
// shown; its points are drawn over every chart their columns fit and read
// out under the pointer; a chart they do not fit says which columns it needs;
// a damaged file attaches nothing; Ctrl+Shift+M takes them away.
TEST_F(ChartWindowTest, MeasuredPointsFollowTheWindowsChartsUntilRemoved)
{
    const QString run = exampleRun(QStringLiteral("Pomiar"));
    // Every fifth record of the run, as an oscilloscope would write it.
    QByteArray oscillogram("# oscyloskop, kanaly 1 i 2\nt [s];ia [A];omega [rad/s]\n");
    ResultsReader reader(run);
    // Records are taken from 3 in steps of 5. Their first three values are written as t, ia and
    // omega, in the order the header names them.
    for (int r = 3; r <= reader.recordCount(); r += 5) {
        const auto record = reader.read(r);
        ASSERT_TRUE(record);
        QByteArray line = QByteArray::number((*record)[0], 'f', 5);
        line += ';' + QByteArray::number((*record)[1], 'f', 3) + ';' + QByteArray::number((*record)[2], 'f', 3) + '\n';
        // Replacing '.' with ',' across the whole line turns the decimal points into commas and
        // leaves the ';' separators alone.
        oscillogram += line.replace('.', ',');
    }
    FrmKrWyk *w = openChartWindowOn(run, ChartKinds::TimeFunctions);
    ASSERT_NE(w, nullptr);
    auto *attach = w->findChild<QAction *>(QStringLiteral("Measured"));
    auto *remove = w->findChild<QAction *>(QStringLiteral("RemoveMeasured"));
    ASSERT_TRUE(attach && remove);
    EXPECT_EQ(attach->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_TRUE(attach->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    // Counts pixels of exactly the measured colour in the kept image, with no alpha masking.
    const auto measuredPixels = [&] {
        int count = 0;
        const QImage image = w->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == common::drawing::kMeasuredColour;
        return count;
    };
    ASSERT_EQ(measuredPixels(), 0);

    // The broken file's header is row 1, "0;1" is row 2, and "0,1;1..5" is row 3, where "1..5"
    // fails to parse in column ia.
    prompts.fileNames.push_back(writeBytes(QStringLiteral("zly.csv"), "t;ia\n0;1\n0,1;1..5\n"));
    attach->trigger();
    settle();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Plik pomiarów zly.csv, wiersz 3: „1..5” w kolumnie ia nie jest liczbą."));
    // The damaged file attaches nothing and draws nothing.
    EXPECT_FALSE(w->measured().attached());

    prompts.fileNames.push_back(writeBytes(QStringLiteral("oscylogram.csv"), oscillogram));
    attach->trigger();
    // Attaching a good file redraws the chart at once, which is the second chart.
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == 2; }));
    EXPECT_TRUE(w->measured().attached());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_GT(measuredPixels(), 100);
    // One legend line for each drawn column, naming the curve it is set against and the file.
    EXPECT_EQ(label(w->drawing(), "Pomiary(0)").text, QStringLiteral("Pomiary Ia: oscylogram.csv"));
    EXPECT_EQ(label(w->drawing(), "Pomiary(1)").text, QStringLiteral("Pomiary Omega: oscylogram.csv"));

    const common::chrome::ValueReadout *overlay = w->valueReadout();
    // Somewhere the pointer has not been in the tests before.
    QTest::mouseMove(w, QPoint(w->width() / 2 + 7, w->height() / 2 + 5));
    ASSERT_TRUE(waitFor([&] { return overlay->shown().has_value(); }));
    const auto &last = overlay->shown()->lines.back();
    // The last readout line belongs to the measured points and starts with their time.
    EXPECT_TRUE(last.text.startsWith(QStringLiteral("Pomiar: t = "))) << last.text.toStdString();
    EXPECT_EQ(last.colour, common::drawing::kMeasuredColour);

    // The dynamic characteristic needs Te: said once it is drawn, and the file stays attached.
    confirmChart(w, ChartKinds::DynamicCharacteristic);
    // The complaint comes once the chart is drawn. It names the missing columns, omega and Te, and
    // lists the file's columns, t, ia and omega.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].text, QStringLiteral(" Plik pomiarów oscylogram.csv nie ma kolumn, których potrzebuje ten "
                                                 "wykres: omega, Te. Kolumny pliku: t, ia, omega."));
    EXPECT_EQ(measuredPixels(), 0);
    EXPECT_FALSE(label(w->drawing(), "Pomiary(0)").visible);
    // A chart the file does not fit hides the points but keeps the file attached, so the next
    // fitting chart shows them again.
    EXPECT_TRUE(w->measured().attached());
    confirmChart(w, ChartKinds::TimeFunctions);
    EXPECT_GT(measuredPixels(), 100);

    const int charts = w->chartCount();
    // Removing the measured points also redraws, which is one more chart than before.
    remove->trigger();
    ASSERT_TRUE(waitFor([&] { return w->chartCount() == charts + 1; }));
    EXPECT_FALSE(w->measured().attached());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(measuredPixels(), 0);
    EXPECT_FALSE(label(w->drawing(), "Pomiary(0)").visible);
}

} // namespace dravik::testing
