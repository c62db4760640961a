// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line tools measure and draw text but never show a window. They
// always start Qt on its offscreen platform, which has the fonts without a
// display: whatever QT_QPA_PLATFORM says (empty, or xcb on a machine without
// X) would otherwise abort the start before the tool could say a word.
#include <QtGlobal>

namespace common::cli {

// Call before the application object is made.
inline void useOffscreenPlatform() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

} // namespace common::cli
