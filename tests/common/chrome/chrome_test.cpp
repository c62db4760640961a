#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"

#include <QApplication>
#include <QWindow>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common::chrome;

namespace {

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

    const auto tall = bannerBands(637, QColor(0, 0, 255), QColor(0, 0, 0));
    EXPECT_EQ(tall.size(), 319u);
    EXPECT_EQ(tall[0].height, 2);
    EXPECT_EQ(tall[0].top, 635);
    EXPECT_EQ(tall[0].colour, qRgb(0, 0, 255));

    EXPECT_EQ(bannerBands(100, Qt::black, Qt::red).size(), 101u);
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
    EXPECT_EQ(picture->width(), twipsToPixels(255, &window));
    const QImage &image = picture->image();
    ASSERT_EQ(image.height(), 200);
    EXPECT_EQ(QColor(image.pixel(16, 199)), QColor(0, 0, 0));   // bottom band: start colour
    EXPECT_EQ(QColor(image.pixel(16, 0)).green(), 0);
    EXPECT_GT(QColor(image.pixel(16, 0)).red(), 240);            // top: nearly the end colour
    // The caption is written in white from 16 px above the bottom upwards.
    int whiteBelow = 0, whiteAbove = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(Qt::white))
                (y > 184 ? whiteBelow : whiteAbove)++;
    EXPECT_EQ(whiteBelow, 0);
    EXPECT_GT(whiteAbove, 10);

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
    logo.setStartColor(QPalette::Button);
    EXPECT_EQ(logo.startColor(), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(logo.drawCount(), 1);
    logo.setStartColor(QPalette::Button);
    EXPECT_EQ(logo.drawCount(), 1);
}

TEST(WindowHelpers, TrimmedDialogOffersNoCloseButItsButtonsEndIt)
{
    QDialog dialog;
    dialog.show();
    trimWindowMenu(&dialog);
    EXPECT_TRUE(isWindowMenuTrimmed(&dialog));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.isVisible());

    // Close requests from the frame or from code are refused...
    ASSERT_NE(dialog.windowHandle(), nullptr);
    dialog.windowHandle()->close();
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    // ...the dialog's own buttons still end it.
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(WindowHelpers, TopmostFollowsTheFlag)
{
    QWidget window;
    setTopmost(&window, -1);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    setTopmost(&window, 5);  // neither true nor false: nothing happens
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    setTopmost(&window, 0);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(twipsToPixels(255, &window), 17);
}

} // namespace
