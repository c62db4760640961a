// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing controls the way the forms are designed: positions and sizes in
// twips, mapped to pixels at the screen's logical DPI, in fonts that are
// shrunk until their text fits the control.
#include <QFont>
#include <QList>
#include <QString>

class QWidget;
class QLabel;
class QAbstractButton;
class QDialog;
class QPushButton;

namespace common::chrome::layout {

int px(double twips, const QWidget *widget = nullptr);

// Geometry in twips within the parent's client area, shifted down by
// `topPx` (a dialog's menu bar).
void place(QWidget *widget, double x, double y, double width, double height, int topPx = 0);

// A fixed-size window whose client area is width × height twips, plus
// `extraTopPx` for a menu bar.
void setFixedClientSize(QWidget *window, double width, double height, int extraTopPx = 0);

void centreOnScreen(QWidget *window);

// The face the forms were laid out for: "MS Sans Serif" 8.25, or the
// nearest face this machine has (Liberation Sans, metric-compatible with
// Arial). The programs make it their default font.
QFont windowFont();

// The buttons' and text boxes' face of the dialogs: the same face, bold.
QFont dialogFont();
QFont arialFont(double points, bool bold);

// Makes the widget's font smaller, half a point at a time, until `text`
// (all of its lines) fits `width` pixels less the control's own margin.
void shrinkToFit(QWidget *widget, const QString &text, int width, int margin = 0);

// The same for a group of controls that should share one face (a column of
// labels, a set of options): all take the size the longest text needs.
void shrinkTogether(const QList<QWidget *> &widgets, int margin = 0);

// A label placed in twips that keeps its text on one line and shrinks its
// font until the text fits.
QLabel *fittedLabel(QWidget *parent, const QString &name, const QString &text, double x, double y,
                    double width, double height, int topPx = 0);

// The etched separator of the dialogs: a line in the window's background
// colour over a two-pixel line in the colour of inactive captions.
void etchedLine(QWidget *parent, double x1, double x2, double y, int topPx = 0);

// Shows a dialog modally without blocking: the caller's code goes on, the
// dialog is destroyed when it closes, and no other window takes input
// meanwhile. Centred on the screen.
void showModal(QDialog *dialog);

// Shrinks a button's font until its caption fits.
void fitButton(QAbstractButton *button, int margin = 12);

// A push button of the dialogs: the bold dialog face, placed in twips, its
// font shrunk until the caption fits.
QPushButton *commandButton(QWidget *parent, const QString &name, const QString &text, double x, double y,
                           double width, double height);

} // namespace common::chrome::layout
