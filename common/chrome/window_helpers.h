#pragma once
// Small window routines shared by both programs.
#include "common/records/files.h"

#include <QString>
#include <cstdint>

class QToolBar;
class QWidget;

namespace common::chrome {

// flag -1: keep the window above all others; 0: not any more; anything else
// does nothing. The window is shown without being activated.
void SetTopmost(QWidget *window, int16_t flag);

// The file test the windows use, shared with the engines.
using common::records::FileExists;

// Takes the close command off the window's frame: no close button, and close
// requests (frame, Alt+F4, close()) are refused. The window can then be left
// only through its own buttons, which accept(), reject() or hide() it.
void TrimWindowMenu(QWidget *window);
bool isWindowMenuTrimmed(const QWidget *window);

// Gives each button of the toolbar its tooltip as the name a screen reader
// says: a picture-only button has no caption, and a caption says less than
// the tooltip. Called once the toolbar holds all of its buttons.
void nameToolbarButtons(QToolBar *toolbar);

// Converts a length in twips to pixels at the screen's logical DPI
// (15 twips per pixel at 96 dpi).
int twipsToPixels(double twips, const QWidget *widget = nullptr);
double pixelsToTwips(double pixels, const QWidget *widget = nullptr);

} // namespace common::chrome
