// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/form_layout.h"

#include "common/chrome/window_helpers.h"
#include "common/ui/focus.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace common::chrome::layout {

// Each conversion uses the DPI of the widget being placed, so every helper below maps twips the
// same way.
int px(double twips, const QWidget *widget) { return common::chrome::twipsToPixels(twips, widget); }

void place(QWidget *widget, double x, double y, double width, double height, int topPx)
{
    // Each of x, y, width and height is converted on its own, and only y gets `topPx`. That shift
    // is in pixels, so a menu bar's height is not scaled again.
    widget->setGeometry(px(x, widget), px(y, widget) + topPx, px(width, widget), px(height, widget));
}

void setFixedClientSize(QWidget *window, double width, double height, int extraTopPx)
{
    // The extra pixels are added after the height is converted, so the menu bar's pixel height is
    // kept as given.
    window->setFixedSize(px(width, window), px(height, window) + extraTopPx);
}

void centreOnScreen(QWidget *window)
{
    // Falls back to the primary screen when the window has none yet. With neither, the window
    // stays where it is.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame includes the title bar and borders, so the whole outer window is centred within
    // the area free of task bars. For example, an area centred at (960, 520) and a 400 × 300 frame
    // put the top left at (760, 370).
    const QSize size = window->frameGeometry().size();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

QFont windowFont()
{
    QFont font;
    // Qt tries the families in this order and uses the first one it finds.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(8.25);
    return font;
}

QFont dialogFont()
{
    QFont font = windowFont();
    font.setBold(true);
    return font;
}

QFont arialFont(double points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void shrinkToFit(QWidget *widget, const QString &text, int width, int margin)
{
    QFont font = widget->font();
    // The text is split at '\n' and the widest line decides, so a label of several lines fits by
    // its longest one.
    const auto widest = [&](const QFont &f) {
        const QFontMetrics metrics(f);
        int w = 0;
        for (const QString &line : text.split(u'\n'))
            w = std::max(w, metrics.horizontalAdvance(line));
        return w;
    };
    // Stops at the first size not above 5 points, even if the text still does not fit. From 8.25
    // the sizes tried are 7.75, 7.25 and so on down to 5.25, and at most 4.75.
    while (font.pointSizeF() > 5.0 && widest(font) > width - margin)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    widget->setFont(font);
}

void shrinkTogether(const QList<QWidget *> &widgets, int margin)
{
    // Starts far above any real size, so the first widget's size always wins the first minimum.
    double points = 1000;
    for (QWidget *widget : widgets) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text().remove(u'&');
        // Each widget is first shrunk against its own width. The smallest size that results is
        // then given to every widget in the group, including those whose text would fit larger. A
        // widget that is neither a label nor a button measures empty text, but it still takes the
        // shared size.
        shrinkToFit(widget, text, widget->width(), margin);
        points = std::min(points, widget->font().pointSizeF());
    }
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        font.setPointSizeF(points);
        widget->setFont(font);
    }
}

QLabel *fittedLabel(QWidget *parent, const QString &name, const QString &text, double x, double y,
                    double width, double height, int topPx)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    place(label, x, y, width, height, topPx);
    // Measured against the width just placed, so placing must come first.
    shrinkToFit(label, text, label->width());
    return label;
}

void fitButton(QAbstractButton *button, int margin)
{
    shrinkToFit(button, button->text().remove(u'&'), button->width(), margin);
}

QPushButton *commandButton(QWidget *parent, const QString &name, const QString &text, double x, double y,
                           double width, double height)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The bold face is set before fitting, so shrinking starts from the dialog face.
    button->setFont(dialogFont());
    place(button, x, y, width, height);
    fitButton(button);
    return button;
}

void etchedLine(QWidget *parent, double x1, double x2, double y, int topPx)
{
    const int left = px(x1, parent);
    // Both ends are converted separately and the width is their difference, so lines sharing an
    // end meet without a pixel gap.
    const int width = px(x2, parent) - left;
    const int top = px(y, parent) + topPx;
    // The shadow frame is two pixels high. The light frame is made after it, so it lies over the
    // shadow's lower row, which leaves a dark row above a light one.
    auto *shadow = new QFrame(parent);
    shadow->setObjectName(QStringLiteral("LineShadow"));
    shadow->setAutoFillBackground(true);
    QPalette shade = shadow->palette();
    shade.setColor(QPalette::Window, shade.color(QPalette::Inactive, QPalette::Dark));
    shadow->setPalette(shade);
    shadow->setGeometry(left, top, width, 2);
    auto *light = new QFrame(parent);
    light->setObjectName(QStringLiteral("LineLight"));
    light->setAutoFillBackground(true);
    QPalette bright = light->palette();
    bright.setColor(QPalette::Window, bright.color(QPalette::Base));
    light->setPalette(bright);
    light->setGeometry(left, top + 1, width, 1);
}

void showModal(QDialog *dialog)
{
    // The dialog deletes itself on close, so the caller must not use the pointer after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Application modality with show() rather than exec() blocks input to other windows without
    // running a nested event loop.
    dialog->setWindowModality(Qt::ApplicationModal);
    // The final size is set before centring, because centring uses the frame size.
    dialog->adjustSize();
    centreOnScreen(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    // Signals of a closing dialog open the next window before `finished`,
    // so a dialog that follows keeps the focus.
    if (QWidget *owner = dialog->parentWidget())
        QObject::connect(dialog, &QDialog::finished, owner, [owner] { common::ui::returnFocusTo(owner); });
}

} // namespace common::chrome::layout
