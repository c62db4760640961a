// SPDX-License-Identifier: GPL-3.0-or-later
// An engine file that wrongly lays out a form itself.
#include "fixture/data/model.h"
#include "common/chrome/form_layout.h"
