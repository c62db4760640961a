// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"
#include "common/chrome/value_readout.h"

#include <QApplication>
#include <QWindow>
#include <cmath>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace common::chrome;

namespace {

// A 200 px strip gives 201 one-pixel bands listed from the bottom up. The first sits at 200 - 1 =
// 199 in the start colour, and the red climbs to 254 at the last band without quite reaching the
// end colour.
TEST(Banner, BandsOfTheWorkedExamples)
{
    const auto bands = bannerBands(200, QColor(0, 0, 0), QColor(255, 0, 0));
    ASSERT_EQ(bands.size(), 201u);
    EXPECT_EQ(bands[0].top, 199);
    EXPECT_EQ(bands[0].height, 1);
    EXPECT_EQ(bands[0].colour, qRgb(0, 0, 0));
    EXPECT_EQ(bands[1].colour, qRgb(0, 0, 0));
    EXPECT_EQ(bands[2].colour, qRgb(1, 0, 0));
    EXPECT_EQ(bands[3].colour, qRgb(3, 0, 0));
    EXPECT_EQ(bands.back().colour, qRgb(254, 0, 0));

    // At 637 px the bands are two pixels high and there are 319 of them. The first again sits
    // flush with the bottom, at 637 - 2 = 635.
    const auto tall = bannerBands(637, QColor(0, 0, 255), QColor(0, 0, 0));
    EXPECT_EQ(tall.size(), 319u);
    EXPECT_EQ(tall[0].height, 2);
    EXPECT_EQ(tall[0].top, 635);
    EXPECT_EQ(tall[0].colour, qRgb(0, 0, 255));

    EXPECT_EQ(bannerBands(100, Qt::black, Qt::red).size(), 101u);
    // A zero height yields no bands at all, so nothing would be painted.
    EXPECT_TRUE(bannerBands(0, Qt::black, Qt::red).empty());
}

TEST(Banner, PaintsBandsAndCaptionIntoThePicture)
{
    QWidget window;
    window.resize(300, 200);
    WindowLogo logo(&window, cLogo::Program::Velmora, QStringLiteral("Obl..."));
    window.show();
    LogoPicture *picture = logo.picture();
    EXPECT_EQ(picture->objectName(), QStringLiteral("picLogo"));
    EXPECT_EQ(picture->height(), 200);
    // The picture's width is a fixed 255 twips converted to the window's pixels, while its height
    // follows the window's height.
    EXPECT_EQ(picture->width(), twipsToPixels(255, &window));
    const QImage &image = picture->image();
    ASSERT_EQ(image.height(), 200);
    EXPECT_EQ(QColor(image.pixel(16, 199)), QColor(0, 0, 0));   // bottom band: start colour
    EXPECT_EQ(QColor(image.pixel(16, 0)).green(), 0);
    EXPECT_GT(QColor(image.pixel(16, 0)).red(), 240);            // top: nearly the end colour
    // The caption is written in white from 16 px above the bottom upwards.
    int whiteBelow = 0, whiteAbove = 0;
    // White pixels are counted separately below row 184 (the bottom 16 px) and above it. None
    // below and more than ten above show the caption is painted and begins no lower than 16 px up.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(Qt::white))
                (y > 184 ? whiteBelow : whiteAbove)++;
    EXPECT_EQ(whiteBelow, 0);
    EXPECT_GT(whiteAbove, 10);

    // Resizing the window resizes the picture and redraws its image at the new height.
    window.resize(300, 120);
    EXPECT_EQ(picture->height(), 120);
    EXPECT_EQ(picture->image().height(), 120);
}

TEST(Banner, ColourChangesRedrawOnlyWhenTheyChangeSomething)
{
    QWidget picture;
    cLogo logo(cLogo::Program::Dravik);
    EXPECT_EQ(logo.startColor(), QColor(0, 0, 255));
    EXPECT_EQ(logo.endColor(), QColor(0, 0, 0));
    logo.setStartColor(QColor(10, 10, 10));  // no drawing object yet: no draw
    EXPECT_EQ(logo.drawCount(), 0);

    LogoPicture target;
    target.resize(17, 100);
    logo.setDrawingObject(&target);
    // A palette role resolves to the application palette's colour. The first real change with a
    // drawing object draws once, and setting the same role again leaves the count at one.
    logo.setStartColor(QPalette::Button);
    EXPECT_EQ(logo.startColor(), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(logo.drawCount(), 1);
    logo.setStartColor(QPalette::Button);
    EXPECT_EQ(logo.drawCount(), 1);
}

TEST(WindowHelpers, ATrimmedDialogsCloseBoxCancelsItOrIsRefusedWithEscape)
{
    // Both modes start from a dialog whose flags already ask for minimise and maximise boxes, so
    // the checks show that trimming removes them.
    for (const FrameClose mode : {FrameClose::Cancels, FrameClose::Refused}) {
        const bool cancels = mode == FrameClose::Cancels;
        SCOPED_TRACE(cancels);
        QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                    | Qt::WindowMinMaxButtonsHint);
        int rejected = 0;
        QObject::connect(&dialog, &QDialog::rejected, [&] { ++rejected; });
        dialog.show();
        trimWindowMenu(&dialog, mode);
        EXPECT_TRUE(isWindowMenuTrimmed(&dialog));
        EXPECT_TRUE(dialog.isVisible());
        // A close box is asked for only where it does what "Anuluj" does;
        // never a minimise or maximise box.
        EXPECT_EQ(bool(dialog.windowFlags() & Qt::WindowCloseButtonHint), cancels);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_TRUE(dialog.windowFlags() & Qt::CustomizeWindowHint);

        // The frame's close request (close box, Alt+F4), then Escape.
        ASSERT_NE(dialog.windowHandle(), nullptr);
        // Closing the window handle is the route a close box or Alt+F4 takes. In Refused mode the
        // dialog stays shown and rejected never fires.
        dialog.windowHandle()->close();
        EXPECT_EQ(dialog.isVisible(), !cancels);
        EXPECT_EQ(rejected, cancels ? 1 : 0);
        // The dialog is shown again so that Escape is tried on a visible dialog in both modes.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.isVisible(), !cancels);
        EXPECT_EQ(rejected, cancels ? 2 : 0);
        // The dialog's own buttons always end it.
        dialog.show();
        // accept() ends the dialog in either mode, so refusing the frame's close never leaves it
        // stuck open.
        dialog.accept();
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(WindowHelpers, AMinimisedModalWindowIsShownAgainAndOthersAreLeftAlone)
{
    QObject owner;
    // This is set up with owner before any window exists, so the test relies on it covering
    // windows created afterwards.
    keepModalWindowsShown(&owner);
    QWidget main;
    main.show();
    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    modal.move(40, 30);
    // The position is taken after the move, so the restore can be checked to leave the dialog
    // where it was.
    const QPoint place = modal.pos();
    modal.setWindowState(Qt::WindowMinimized);
    // The short wait lets the restore, which is not immediate, run before the state is read.
    QTest::qWait(20);
    EXPECT_FALSE(modal.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(modal.isVisible());
    EXPECT_EQ(modal.pos(), place);

    // A window that is not modal minimises as the user asks.
    QDialog modeless(&main);
    modeless.show();
    modeless.setWindowState(Qt::WindowMinimized);
    main.setWindowState(Qt::WindowMinimized);
    QTest::qWait(20);
    EXPECT_TRUE(modeless.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(main.windowState() & Qt::WindowMinimized);
}

TEST(WindowHelpers, TopmostFollowsTheFlag)
{
    QWidget window;
    // Minus one counts as true. Besides setting the hint, the call also makes the window visible.
    setTopmost(&window, -1);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    setTopmost(&window, 5);  // neither true nor false: nothing happens
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    setTopmost(&window, 0);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // At 15 twips per pixel, 255 twips come to 255 / 15 = 17 px.
    EXPECT_EQ(twipsToPixels(255, &window), 17);
}

} // namespace

namespace {
// Counts the presses that reach it.
class PressCounter : public QWidget {
public:
    // Counts the presses that pass the overlay and reach the chart beneath it.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};
} // namespace

TEST(ValueReadout, ShowsItsBoxInsideTheChartAndLetsPressesThrough)
{
    PressCounter chart;
    chart.resize(400, 300);
    auto *overlay = new ValueReadout(&chart);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));

    common::drawing::Readout readout;
    // The pointer's line is placed 10 px from the right edge and spans 10 to 290 px, so a box
    // drawn to the right would leave the chart.
    readout.x = pixelsToTwips(390, &chart);
    readout.top = pixelsToTwips(10, &chart);
    readout.bottom = pixelsToTwips(290, &chart);
    readout.lines = {{QStringLiteral("n = 1433 obr/min"), 0xffffffff}, {QStringLiteral("M = 23,68 Nm"), 0xffffff00}};
    // Near the bottom right corner the box turns to stay inside the chart.
    overlay->showReadout(readout, QPoint(390, 290));
    ASSERT_TRUE(overlay->shown());
    EXPECT_TRUE(QRect(0, 0, 400, 300).contains(overlay->boxRect())) << overlay->boxRect().x();
    // Besides staying inside 400 x 300, the box lies wholly left of the pointer's line at 390.
    EXPECT_LT(overlay->boxRect().right(), 390);

    // A click on the pointer's spot still reaches the chart, so the overlay takes no presses for
    // itself.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(390, 290));
    EXPECT_EQ(chart.presses, 1);

    overlay->hideReadout();
    EXPECT_FALSE(overlay->shown());
    // Once hidden, the box rectangle is empty, not just invisible.
    EXPECT_TRUE(overlay->boxRect().isEmpty());
    // A new size of the chart takes the overlay along and clears it.
    overlay->showReadout(readout, QPoint(20, 20));
    chart.resize(500, 350);
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay->size(), QSize(500, 350));
    EXPECT_FALSE(overlay->shown());
}

// Every line of the box reads against the box, a curve's colour kept where
// it already does; the pointer's line is no grid line: it alternates black
// and white where a grid is one solid grey.
TEST(ValueReadout, LinesAndPointerStandOutFromBoxAndGrid)
{
    // This is the sRGB relative luminance: each channel is linearised, then weighted 0.2126,
    // 0.7152 and 0.0722.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    // The box's dark grey, 24 in each channel, is what every readout line is measured against.
    const double box = luminance(QColor(24, 24, 24));
    const struct {
        QRgb colour;
        bool kept;
    } colours[] = {{0xff0000ff, false}, {0xffff0000, false}, {0xff808080, false}, {0xff00ff00, true},
                   {0xffffff00, true},  {0xffffffff, true},  {0xff00ffff, true}, {0xff000000, false}};
    for (const auto &c : colours) {
        const QColor shown = readableOnReadoutBox(c.colour);
        // (L1 + 0.05) / (L2 + 0.05) is the contrast ratio, and 4.5 is the floor each shown colour
        // must reach.
        EXPECT_GE((luminance(shown) + 0.05) / (box + 0.05), 4.5) << std::hex << c.colour;
        EXPECT_EQ(shown == QColor::fromRgb(c.colour), c.kept) << std::hex << c.colour;
    }
    // The dark blue stays a blue.
    const QColor blue = readableOnReadoutBox(0xff0000ff);
    EXPECT_GT(blue.blue(), blue.red());

    QWidget chart;
    chart.resize(200, 200);
    QPalette grey = chart.palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    // A plain grey background of 128 stands for a grid line, so the pointer's line can be told
    // apart from it.
    chart.setPalette(grey);
    chart.setAutoFillBackground(true);
    auto *overlay = new ValueReadout(&chart);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    common::drawing::Readout readout;
    readout.x = pixelsToTwips(50, &chart);
    readout.top = pixelsToTwips(10, &chart);
    readout.bottom = pixelsToTwips(190, &chart);
    readout.lines = {{QStringLiteral("-Ea = 200 V"), 0xff0000ff}};
    overlay->showReadout(readout, QPoint(150, 150));
    const QImage shown = chart.grab().toImage();
    int dark = 0, light = 0, gridGrey = 0;
    // Rows 20 to 119 of column 50 lie on the pointer's line. More than 20 dark pixels, more than
    // 20 light ones, and none of the exact background grey show it alternates rather than blending
    // in.
    for (int y = 20; y < 120; ++y) {
        const QColor c = shown.pixelColor(50, y);
        dark += c.lightness() < 40;
        light += c.lightness() > 215;
        gridGrey += c == QColor(128, 128, 128);
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);
    EXPECT_EQ(gridGrey, 0);
}
