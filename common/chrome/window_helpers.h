#pragma once
// Small window routines shared by both programs.
#include "common/records/files.h"
#include "common/ui/prompts.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace common::chrome {

// flag -1: keep the window above all others; 0: not any more; anything else
// does nothing. The window is shown without being activated.
void setTopmost(QWidget *window, int16_t flag);

// The file test the windows use, shared with the engines.
using common::records::fileExists;

// False, after the write-failure box has said why, when nothing may replace
// what `path` names (a device, a FIFO, a read-only file): checked before
// asking whether to replace it, which would only lead to a refusal.
bool replaceable(common::ui::Prompts &prompts, QWidget *parent, const QString &path);

// Takes the close command off the window's frame: no close button, and close
// requests (frame, Alt+F4, close()) are refused. The window can then be left
// only through its own buttons, which accept(), reject() or hide() it.
void trimWindowMenu(QWidget *window);
bool isWindowMenuTrimmed(const QWidget *window);

// Converts a length in twips to pixels at the screen's logical DPI
// (15 twips per pixel at 96 dpi).
int twipsToPixels(double twips, const QWidget *widget = nullptr);
double pixelsToTwips(double pixels, const QWidget *widget = nullptr);

} // namespace common::chrome
