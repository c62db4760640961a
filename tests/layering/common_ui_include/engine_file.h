// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An engine header that wrongly takes its message's icon from the windows.
#include <QString>
#include "common/ui/prompts.h"
