// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An engine header that wrongly depends on a window.
#include <QString>
#include "fixture/app/FrmMain.h"
