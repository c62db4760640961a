// SPDX-License-Identifier: GPL-3.0-or-later
// The smaller windows: the progress window, the chooser, the print dialog
// and the splash.
#include "gui_fixture.h"
#include "support/current_folder.h"

#include "velmora/app/FrmDrukuj.h"
#include "velmora/charts/chart_style.h"
#include "velmora/dataentry/accept_data.h"
#include "velmora/app/FrmObl.h"
#include "velmora/app/FrmStart.h"
#include "velmora/app/FrmTypCh.h"
#include "velmora/app/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <set>

namespace velmora::testing {
namespace {

using common::ui::Icon;

// A model accepted by "OK" for the example motor and a range, ready to run.
void acceptExample(VelmoraModel &model, int16_t kind, const QString &from, const QString &to, const QString &step,
                   const QString &ratio = {})
{
    // The boxes' texts go through acceptData, the same step an accepted "OK" takes, so the model
    // ends up as the dialog would leave it. Only the range of `kind` is filled; the other ranges
    // stay empty.
    DataFieldTexts texts;
    texts.motor = exampleMotorFields(QLocale::c());
    // The ratio is empty unless given. Among the callers here only the UfVaried case passes one
    // ("7.6").
    texts.ranges.of(kind) = RangeFieldTexts{from, to, step, ratio};
    model.Scenario = kind;
    const AcceptResult result = acceptData(model, texts, QLocale::c());
    // An ASSERT in a void helper returns from the helper only, and the calling test carries on.
    // The callers' own checks, such as the curve count, are what stop a case whose data were
    // refused.
    ASSERT_TRUE(result.accepted);
}

// The tests use the model, session, folder and prompts of the GuiTest fixture, with no set-up of
// their own.
class DialogTest : public GuiTest {};

// Each scenario is run through the progress window by hand, one slice per call, so every check
// sees a known number of slices rather than whatever a timer managed.
TEST_F(DialogTest, ProgressWindowTicksThroughTheFamilyAndHandsOverToTheChooser)
{
    // Worked numbers. UfVaried 220..380 V in steps of 40 gives 220, 260, 300, 340 and 380: 5
    // curves, the first at 220/7.6 ≈ 28.9 Hz. FVaried 45..50 in steps of 10 reaches only 45: 1
    // curve. R2Varied 1..10 in steps of 1 gives 10 curves.
    const struct {
        int16_t kind;
        const char *from, *to, *step, *ratio;
        int curves;
        const char *firstLabel;
    } cases[] = {
        {UfVaried, "220", "380", "40", "7.6", 5, "Dla 220.0 V; 28.9 Hz"},
        {FVaried, "45", "50", "10", "", 1, "Dla 45.0 Hz"},
        {R2Varied, "1", "10", "1", "", 10, "Dla 1.0 Ohm"},
    };
    for (const auto &c : cases) {
        acceptExample(model, c.kind, QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                      QString::fromLatin1(c.step), QString::fromLatin1(c.ratio));
        // This is an ASSERT, so a wrong count ends the whole test at the first failing case
        // instead of driving the window with the wrong family.
        ASSERT_EQ(model.CurveCount, c.curves);
        // The main window leads the end of the computation to the chooser.
        frmMain main(session);
        // obl is declared after main, so it is destroyed first at the end of each pass. The parent
        // therefore never deletes this stack object.
        FrmObl obl(session, &main);
        main.followComputation(&obl);
        obl.show();
        auto *label = child<QLabel>(&obl, QStringLiteral("Label1"));
        auto *pasek1 = child<QProgressBar>(&obl, QStringLiteral("Pasek1"));
        auto *pasek2 = child<QProgressBar>(&obl, QStringLiteral("Pasek2"));
        ASSERT_TRUE(label && pasek1 && pasek2);
        EXPECT_EQ(pasek1->maximum(), 100);
        // The first slice only: the label names the first curve, and the bars show the share of
        // that one slice.
        obl.computeNextSlice();
        EXPECT_EQ(label->text(), QString::fromLatin1(c.firstLabel));
        // 30 of 199 points is 30·100/199 = 15.07, truncated to 15 on a bar whose maximum is 100.
        EXPECT_EQ(pasek1->value(), 15);  // 30 points of 199
        // With one curve, the second bar shows the same 15 as the first. With several curves, the
        // first slice of the first curve leaves it at 0.
        EXPECT_EQ(pasek2->value(), c.curves == 1 ? 15 : 0);
        // Esc does not stop the computation.
        QTest::keyClick(&obl, Qt::Key_Escape);
        EXPECT_TRUE(obl.isVisible());
        QSignalSpy finished(&obl, &FrmObl::familyComputed);
        // The loop stops as soon as the window hides. The cap of 200 ticks ends it even if the
        // window never closed.
        while (obl.isVisible() && obl.ticks() < 200)
            obl.computeNextSlice();
        // 7 per curve matches 199 points in slices of 30 (6 slices reach only 180), plus 1. That
        // gives 36, 8 and 71 ticks for the three cases.
        EXPECT_EQ(obl.ticks(), 7 * c.curves + 1) << c.kind;
        EXPECT_EQ(finished.size(), 1);
        // window() finds only visible top-level windows, so the chooser must already be shown when
        // the family ends.
        auto *chooser = window<FrmTypCh>(QStringLiteral("FrmTypCh"));
        ASSERT_NE(chooser, nullptr);
        // Closing the chooser and settling before the next pass keeps the next case from finding
        // this chooser instead of its own.
        chooser->close();
        settle();
    }
}

// Each confirmation emits chartChosen once and closes the chooser. A cancel emits nothing and
// leaves the model's kind as it was.
TEST_F(DialogTest, ChooserPreselectsTheLastKindAndOpensOneWindowPerConfirmation)
{
    model.ScenarioLabel = QStringLiteral("U = Var");
    std::vector<int> opened;
    // The connection is made on the returned chooser, before any click, so each confirmation is
    // recorded in `opened` in the order it happens.
    const auto record = [&opened](FrmTypCh *chooser) {
        QObject::connect(chooser, &FrmTypCh::chartChosen, [&opened](int kind) { opened.push_back(kind); });
        return chooser;
    };

    FrmTypCh *first = record(FrmTypCh::open(session, nullptr));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Rodzaj charakterystyki"));
    // With the fixture's fresh model the first option starts checked.
    EXPECT_TRUE(child<QRadioButton>(first, QStringLiteral("Option1"))->isChecked());
    const QStringList captions{QStringLiteral("Moment elektromagn. w funkcji prędkości obrotowej"),
                               QStringLiteral("Prąd uzwojeń stojana w funkcji prędkości obrotowej"),
                               QStringLiteral("Moc pobierana przez silnik (trzy fazy)"),
                               QStringLiteral("Moc oddawana na wale"),
                               QStringLiteral("Sprawność silnika"), QStringLiteral("Współczynnik mocy Cos (fi)")};
    // The objectNames count from 1, the caption list from 0, hence n - 1.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(child<QRadioButton>(first, QStringLiteral("Option%1").arg(n))->text(), captions[n - 1]);
    click(first, QStringLiteral("Option5"));
    click(first, QStringLiteral("Command1"));
    settle();
    // The caption is the option's own text, followed by the scenario label in parentheses.
    EXPECT_EQ(model.ChartCaption, QStringLiteral("Sprawność silnika (U = Var)"));
    EXPECT_EQ(model.ChartKind, 5);

    // The second chooser starts on Option5 because the first confirmation left ChartKind at 5.
    FrmTypCh *second = record(FrmTypCh::open(session, nullptr));
    EXPECT_TRUE(child<QRadioButton>(second, QStringLiteral("Option5"))->isChecked());
    click(second, QStringLiteral("Command1"));
    settle();
    FrmTypCh *third = record(FrmTypCh::open(session, nullptr));
    click(third, QStringLiteral("Option2"));
    // Command2 closes without choosing. Option2, though clicked, reaches neither `opened` nor
    // ChartKind, so an option alone changes nothing in the model.
    click(third, QStringLiteral("Command2"));
    settle();
    EXPECT_EQ(opened, (std::vector<int>{5, 5}));
    EXPECT_EQ(model.ChartKind, 5);
    // nullptr here means no chooser is left visible: each was closed by its confirmation or its
    // cancel.
    EXPECT_EQ(window(QStringLiteral("FrmTypCh")), nullptr);
}

TEST_F(DialogTest, ChooserStartsOnThePreselectedOptionAndReturnOpensTheFocusedOne)
{
    model.ScenarioLabel = QStringLiteral("f = Var");
    // The preselected option follows ChartKind, and so does the focus once the chooser is active.
    model.ChartKind = 4;
    std::vector<int> opened;
    FrmTypCh *chooser = FrmTypCh::open(session, nullptr);
    QObject::connect(chooser, &FrmTypCh::chartChosen, [&opened](int kind) { opened.push_back(kind); });
    // The focus checks need the chooser to be the active window. Before that,
    // QApplication::focusWidget() would not be inside it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(chooser, QStringLiteral("Option4")));
    // The arrow key moves the focus within the option group, from Option4 up to Option3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(chooser, QStringLiteral("Option3")));
    // Return confirms the option that holds the focus, which is 3 after the arrow key, not the
    // preselected 4.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_EQ(model.ChartCaption, QStringLiteral("Moc pobierana przez silnik (trzy fazy) (f = Var)"));
    EXPECT_EQ(window(QStringLiteral("FrmTypCh")), nullptr);
}

// Every printing test starts with a computed UVaried family of 5 curves (220..380 V in steps of
// 40), so there are curves to draw. ChartKind 3 preselects Option3.
class PrintDialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        acceptExample(model, UVaried, QStringLiteral("220"), QStringLiteral("380"), QStringLiteral("40"));
        // runToEnd computes the whole family without any progress window.
        FamilyComputation(model, session.locale).runToEnd();
        model.ChartKind = 3;
    }
};

TEST_F(PrintDialogTest, PrintsTheChosenKindIntoTheChosenFile)
{
    FrmDrukuj *dialog = FrmDrukuj::open(session, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Drukuj - właściwości"));
    EXPECT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Option3"))->isChecked());
    EXPECT_EQ(child<QAbstractButton>(dialog, QStringLiteral("Command2"))->text(), QStringLiteral("Właściwości"));

    // The queued false is the answer to the next printer set-up prompt. It is in place before the
    // click that asks.
    prompts.results.push_back(false);  // the set-up dialog cancelled: nothing changes
    click(dialog, QStringLiteral("Command2"));
    ASSERT_EQ(prompts.callsOf(PromptCall::Kind::PrinterSetup).size(), 1u);
    EXPECT_EQ(prompts.callsOf(PromptCall::Kind::PrinterSetup)[0].title, QStringLiteral("Drukowanie - właściwości"));
    EXPECT_TRUE(dialog->isVisible());

    const QString pdf = folder.filePath(QStringLiteral("wydruk.pdf"));
    // A PDF output file sends the printout into the test's scratch folder, where it can be read
    // back afterwards.
    session.printer().setOutputFormat(QPrinter::PdfFormat);
    session.printer().setOutputFileName(pdf);
    click(dialog, QStringLiteral("Option1"));
    // Command6 prints the checked kind and closes the dialog. Printing also stores that kind and
    // its caption in the model.
    click(dialog, QStringLiteral("Command6"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmDrukuj")), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    // The message keeps its leading spaces and shows the path with native separators.
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Wydruk zapisano w pliku:\n ") + QDir::toNativeSeparators(pdf));
    EXPECT_EQ(model.ChartKind, 1);
    EXPECT_EQ(model.ChartCaption, QStringLiteral("Moment elektromagn. w funkcji prędkości obrotowej (U = Var)"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The "%PDF" header shows that a real PDF document was written, not just a file created.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST_F(PrintDialogTest, ReturnPrintsThePreselectedKindWithTheFocusOnIt)
{
    const QString pdf = folder.filePath(QStringLiteral("wydruk.pdf"));
    session.printer().setOutputFormat(QPrinter::PdfFormat);
    session.printer().setOutputFileName(pdf);
    FrmDrukuj *dialog = FrmDrukuj::open(session, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(dialog, QStringLiteral("Option3")));
    // The arrow changes which option is checked, not only the focus, so Return then prints kind 4.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // the arrows move the choice
    EXPECT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Option4"))->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmDrukuj")), nullptr);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(model.ChartKind, 4);
}

// The page of a PDF as pdftoppm draws it, without smoothing: every pixel has
// the colour of what was printed there. A null image without pdftoppm.
QImage pdfPage(const QString &pdf, const QString &scratch)
{
    // When pdftoppm is not on the PATH the caller gets a null image and skips the test instead of
    // failing it.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return {};
    QProcess run;
    // The page is drawn at 100 dpi with anti-aliasing off for text and vectors, so no pixel is a
    // blend of ink and paper. -singlefile writes the image to `scratch` plus ".png", with no page
    // number in the name.
    run.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-aa"), QStringLiteral("no"),
                         QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"),
                         QStringLiteral("-png"), pdf, scratch});
    // If the run fails or times out after 30 s, no PNG exists and QImage of a missing file is
    // null. The caller treats that like a missing tool.
    run.waitForFinished(30000);
    return QImage(scratch + QStringLiteral(".png"));
}

// The colours of the axes: of every pixel in a straight run of printed
// pixels longer than a quarter of the page (the grid is dashed, the curves
// are not straight).
std::set<QRgb> axisColours(const QImage &page)
{
    // Any pixel that is not pure white counts as printed. A run is a stretch of consecutive
    // printed pixels along one column or row.
    std::set<QRgb> colours;
    const auto printed = [&](int x, int y) { return page.pixel(x, y) != qRgb(255, 255, 255); };
    // scan walks `lines` lines of `length` pixels each, and `at` maps (line, position) to a pixel.
    // The position goes to `length` inclusive, so a run that reaches the page edge is still closed
    // and judged.
    const auto scan = [&](int lines, int length, const std::function<QPoint(int, int)> &at) {
        for (int line = 0; line < lines; ++line) {
            int run = 0;
            for (int i = 0; i <= length; ++i) {
                if (i < length && printed(at(line, i).x(), at(line, i).y())) {
                    ++run;
                    continue;
                }
                // Integer division. On a 1169-pixel column, for example, a run must be longer than
                // 292 pixels to count as an axis.
                if (run > length / 4) {
                    // The run covers the `run` pixels just before i. Masking with 0xffffff drops
                    // the alpha, so colours compare as plain RGB.
                    for (int j = i - run; j < i; ++j)
                        colours.insert(page.pixel(at(line, j)) & 0xffffff);
                }
                run = 0;
            }
        }
    };
    // Columns first: the line is x, and the position runs down y.
    scan(page.width(), page.height(), [](int x, int y) { return QPoint(x, y); });
    // Then rows. The lambda takes its arguments as (y, x), which swaps the roles, so the line is y
    // and the position runs along x.
    scan(page.height(), page.width(), [](int y, int x) { return QPoint(x, y); });
    return colours;
}

// Three printouts are aimed at the same output name. The first keeps it, and the later ones get -2
// and -3 beside it.
TEST_F(PrintDialogTest, ConsecutivePrintoutsKeepEveryFileAndPrintTheirAxesBlack)
{
    const QString pdf = folder.filePath(QStringLiteral("wydruk.pdf"));
    session.printer().setOutputFormat(QPrinter::PdfFormat);
    session.printer().setOutputFileName(pdf);
    const QString written[] = {pdf, folder.filePath(QStringLiteral("wydruk-2.pdf")),
                               folder.filePath(QStringLiteral("wydruk-3.pdf"))};
    // The third printout repeats the second one's kind. Even the same chart still goes into a file
    // of its own.
    const char *options[] = {"Option1", "Option5", "Option5"};
    for (int i = 0; i < 3; ++i) {
        FrmDrukuj *dialog = FrmDrukuj::open(session, nullptr);
        click(dialog, QString::fromLatin1(options[i]));
        click(dialog, QStringLiteral("Command6"));
        settle();
        // One message per printout, so the count grows by one on each pass.
        ASSERT_EQ(messages().size(), size_t(i + 1));
        EXPECT_EQ(messages()[size_t(i)].text,
                  QStringLiteral(" Wydruk zapisano w pliku:\n ") + QDir::toNativeSeparators(written[i]));
    }
    QByteArray contents[3];
    for (int i = 0; i < 3; ++i) {
        QFile file(written[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << written[i].toStdString();
        contents[i] = file.readAll();
    }
    // Torque and then efficiency print differently, so two different contents show that the second
    // printout did not overwrite the first.
    EXPECT_NE(contents[0], contents[1]);  // torque, then efficiency: both kept

    for (int i = 0; i < 3; ++i) {
        // Each page is rendered under its own scratch name, so the PNGs do not replace one
        // another.
        const QImage page = pdfPage(written[i], folder.filePath(QStringLiteral("strona%1").arg(i)));
        // GTEST_SKIP returns from the whole test, and pages left unchecked count as skipped, not
        // as passed.
        if (page.isNull())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        // Only black may appear in a straight run longer than a quarter of the page. Any other
        // colour there fails the printout.
        EXPECT_EQ(axisColours(page), std::set<QRgb>{qRgb(0, 0, 0) & 0xffffff}) << "printout " << i + 1;
    }
}

// Without a printer, the page is written to a PDF in the work folder. A second printout, with the
// first file present, goes to the -2 name instead of over it.
TEST_F(PrintDialogTest, WithoutAPrinterThePageGoesIntoAPdfInTheWorkFolder)
{
    // On a machine with a printer, the page would go to that printer, so the fallback cannot be
    // observed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    const QString pdf = FrmDrukuj::fallbackPdfPath(model.WorkFolder);
    const QString second = folder.filePath(QStringLiteral("Velmora_wydruk-2.pdf"));
    for (const QString &expected : {pdf, second}) {
        FrmDrukuj *dialog = FrmDrukuj::open(session, nullptr);
        click(dialog, QStringLiteral("Command6"));
        settle();
        EXPECT_TRUE(QFileInfo::exists(expected));
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back().icon, Icon::Information);
        // The message names the absolute path in native form, whichever way the path was built.
        EXPECT_EQ(messages().back().text, QStringLiteral(" Nie znaleziono drukarki. Wydruk zapisano w pliku:\n ")
                                              + QDir::toNativeSeparators(QFileInfo(expected).absoluteFilePath()));
    }
}

// Started where no work folder could be named: the page that would go into
// a PDF there is refused, not written beside wherever the process is.
TEST_F(PrintDialogTest, WithoutAPrinterOrAWorkFolderNothingIsWritten)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    testing_support::InTooLongFolder deep;
    ASSERT_TRUE(deep.ok());
    // No work folder is named at all.
    model.WorkFolder = QString();
    FrmDrukuj *dialog = FrmDrukuj::open(session, nullptr);
    click(dialog, QStringLiteral("Command6"));
    settle();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Nie zapisano pliku Velmora_wydruk.pdf: katalog roboczy")))
        << messages()[0].text.toStdString();
    // QDir() without a path is the process's current folder. It must hold no file afterwards.
    EXPECT_TRUE(QDir().entryList(QDir::Files).isEmpty());
}

TEST_F(PrintDialogTest, AFailedPrintoutShowsThePrinterErrorAndNothingPrintsBelowFullScale)
{
    session.printer().setOutputFormat(QPrinter::PdfFormat);
    // The subfolder "brak" is never created, so the PDF cannot be written and the printer reports
    // an error.
    session.printer().setOutputFileName(folder.filePath(QStringLiteral("brak/wydruk.pdf")));
    FrmDrukuj *dialog = FrmDrukuj::open(session, nullptr);
    click(dialog, QStringLiteral("Command6"));
    settle();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    // The title and text are compared exactly, leading spaces included.
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd drukarki."));
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral(" Wystąpił błąd zwiazany z drukarką.\n Nazwa błędu: ")));
    EXPECT_EQ(window(QStringLiteral("FrmDrukuj")), nullptr);

    // No positive efficiency anywhere: the dialog closes without a word.
    for (int c = 1; c <= model.CurveCount; ++c)
        model.family.Eta[c].fill(-1.0f);
    // The calls of the first printout are cleared, so messages() below counts only the second.
    prompts.calls.clear();
    const QString pdf = folder.filePath(QStringLiteral("puste.pdf"));
    session.printer().setOutputFileName(pdf);
    dialog = FrmDrukuj::open(session, nullptr);
    // Efficiency is the chart whose values were all set to -1. With nothing positive to draw,
    // neither a page nor a message comes of it.
    click(dialog, QStringLiteral("Option5"));
    click(dialog, QStringLiteral("Command6"));
    settle();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(window(QStringLiteral("FrmDrukuj")), nullptr);
}

TEST_F(DialogTest, SplashSetsTheModelSlidesItsTextsAndGivesWay)
{
    // A model of its own, not the fixture's, because constructing the splash is what sets this
    // model up.
    VelmoraModel fresh;
    // The work folder is given without a trailing slash, and the model gets it with one.
    FrmStart splash(fresh, QStringLiteral("/tmp/praca"));
    EXPECT_EQ(fresh.WorkFolder, QStringLiteral("/tmp/praca/"));
    EXPECT_EQ(fresh.CurveColours[1], qRgb(0, 255, 0));
    EXPECT_EQ(fresh.CurveColours[4], qRgb(255, 255, 255));
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(child<QTimer>(&splash, QStringLiteral("Timer1"))->interval(), 100);
    EXPECT_EQ(child<QTimer>(&splash, QStringLiteral("Timer2"))->interval(), 1);
    // The running timers are stopped; the test drives them.
    child<QTimer>(&splash, QStringLiteral("Timer1"))->stop();
    child<QTimer>(&splash, QStringLiteral("Timer2"))->stop();

    auto *credit = child<QLabel>(&splash, QStringLiteral("Label3"));
    auto *line = child<QLabel>(&splash, QStringLiteral("Label6"));
    auto *hint = child<QLabel>(&splash, QStringLiteral("Label10"));
    ASSERT_TRUE(credit && line && hint);
    EXPECT_EQ(line->text(), QStringLiteral("U = Variab; f = Constans; R = Constans; L = Constans"));
    EXPECT_GE(credit->x(), splash.width());  // starts outside the window
    // `rest` is 240 twips in pixels: the x where each sliding label stops.
    const int rest = common::chrome::twipsToPixels(240, &splash);
    // After 15 ticks the credit is still on its way in, to the right of `rest`, and the phase has
    // not changed.
    for (int tick = 1; tick <= 15; ++tick)
        splash.onSlideTick();
    EXPECT_GT(credit->x(), rest);
    EXPECT_EQ(splash.phase(), 0);
    // The 16th tick lands the credit on `rest` and starts phase 1. Only then does the next line
    // begin outside the window.
    splash.onSlideTick();
    EXPECT_EQ(credit->x(), rest);
    EXPECT_EQ(splash.phase(), 1);
    EXPECT_GE(line->x(), splash.width());
    // 32 more ticks bring both the line and the hint to `rest`.
    for (int tick = 1; tick <= 32; ++tick)
        splash.onSlideTick();
    EXPECT_EQ(line->x(), rest);
    EXPECT_EQ(hint->x(), rest);

    QSignalSpy timeUp(&splash, &FrmStart::timeUp);
    // 44 close ticks pass without the signal. The 45th emits timeUp once and hides the splash.
    for (int tick = 1; tick <= 44; ++tick)
        splash.onCloseTick();
    EXPECT_TRUE(timeUp.isEmpty());
    splash.onCloseTick();
    EXPECT_EQ(timeUp.size(), 1);
    EXPECT_FALSE(splash.isVisible());
}

} // namespace
} // namespace velmora::testing
