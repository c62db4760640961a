// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own Polish catalogues, so that the standard dialogs (file dialogs,
// message box buttons, the printer set-up) speak the programs' language.
class QCoreApplication;

namespace common::ui {

// Loads qtbase_pl from Qt's translations folder into the application, and
// after it the programs' own catalogue of the print dialogs' texts that
// qtbase_pl leaves in English. False when Qt's catalogue is not installed
// (the dialogs stay in English).
bool installPolishTranslations(QCoreApplication &app);

} // namespace common::ui
