// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The note a program shows at start when this machine has no face that can
// write its captions (every label and chart caption would be empty boxes).
#include "common/ui/prompts.h"

#include <QString>

class QWidget;

namespace common::chrome {

// A Polish message when the windows' face or the charts' faces cannot write
// the captions; empty when they can. Needs a QGuiApplication.
QString windowFontProblem();

// Shows `problem` over `window` once the events already queued have run (a
// splash closing, say), so nothing hides it. An empty `problem` shows nothing.
void noteMissingFont(common::ui::Prompts &prompts, QWidget *window, const QString &problem);

} // namespace common::chrome
