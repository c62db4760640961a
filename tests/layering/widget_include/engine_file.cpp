// SPDX-License-Identifier: GPL-3.0-or-later
// An engine file that wrongly reaches for a widget.
#include "fixture/data/model.h"
#include <QLabel>
