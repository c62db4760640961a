// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The note a program shows when it started where no work folder could be
// named (the folder was deleted, or its path is too long).
#include "common/ui/prompts.h"

#include <QString>

class QWidget;

namespace common::ui {

// Shows `problem` and what follows from it over `window`, once the events
// already queued have run (a splash closing, say), so nothing hides it. An
// empty `problem` shows nothing.
void noteMissingWorkFolder(Prompts &prompts, QWidget *window, const QString &problem);

} // namespace common::ui
