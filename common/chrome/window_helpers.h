// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small window routines shared by both programs.
#include "common/records/files.h"
#include "common/ui/prompts.h"

#include <QPointF>
#include <QString>
#include <cstdint>

class QAction;
class QObject;
class QToolBar;
class QWidget;

namespace common::chrome {

// flag -1: keep the window above all others; 0: not any more; anything else
// does nothing. The window is shown without being activated.
void setTopmost(QWidget *window, int16_t flag);

// The file test the windows use, shared with the engines.
using common::records::fileExists;

// What the frame's close command does on a trimmed window.
enum class FrameClose {
    // The window's own "Anuluj": the close box stays, and it, Alt+F4 and
    // Escape reject the dialog as its "Anuluj" button does.
    Cancels,
    // Nothing may end the window but its own work (a progress window): no
    // close box is asked for, and close requests and Escape are refused.
    Refused,
};

// Takes the close command off the window's frame, so that the window is
// left only the way its own buttons leave it. The window manager draws the
// frame, and some draw a close box on every window whatever a program asks;
// so a window with an "Anuluj" keeps a close box that does what "Anuluj"
// does rather than one that does nothing.
void trimWindowMenu(QWidget *window, FrameClose close);
bool isWindowMenuTrimmed(const QWidget *window);

// A modal window cannot be minimised: some window managers hide the whole
// program with it (its owner goes along), and with no taskbar to bring it
// back the user is left before an empty screen. Whatever the window manager
// offers, a modal window that becomes minimised is shown again at once, as
// long as `owner` lives.
void keepModalWindowsShown(QObject *owner);

// Gives each button of the toolbar its tooltip as the name a screen reader
// says: a picture-only button has no caption, and a caption says less than
// the tooltip. Called once the toolbar holds all of its buttons.
void nameToolbarButtons(QToolBar *toolbar);

// Lets the keyboard use the toolbar's buttons: Tab reaches each of them and
// Space, Return or Enter presses the one that has the focus. A toolbar's
// buttons otherwise take no focus. Called once it holds all of its buttons.
void letKeyboardReachToolbar(QToolBar *toolbar);

// The action's tooltip followed by its key, e.g. "Zamknij (Esc)", so the
// key is found where the button is explained; no key, no change.
void showShortcutInToolTip(QAction *action);

// Converts a length in twips to pixels at the screen's logical DPI
// (15 twips per pixel at 96 dpi).
int twipsToPixels(double twips, const QWidget *widget = nullptr);
double pixelsToTwips(double pixels, const QWidget *widget = nullptr);
// A point of a widget (a mouse position) in twips.
QPointF pixelsToTwips(QPointF pixels, const QWidget *widget);

} // namespace common::chrome
