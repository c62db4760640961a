// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The start-up state of the one VelmoraModel of a run of the program (or of a
// CLI command): everything zero or empty, the curve colours filled and the
// work folder taken from the current directory.
#include "velmora/model/velmora_model.h"

#include <QString>

namespace velmora {

// Curves 1..10 cycle through light green, light cyan, light red, white,
// yellow, light magenta; slot 0 is unused.
void initialiseCurveColours(VelmoraModel &model);

// The folder with a trailing separator ("/" added unless it already ends in
// "/" or "\"); empty (no work folder) for an empty folder.
QString workFolderFrom(const QString &folder);

// A model in its start-up state with WorkFolder taken from `currentFolder`.
VelmoraModel startupModel(const QString &currentFolder);

} // namespace velmora
