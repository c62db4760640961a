// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's drive data file commands: "Zapisz jako..." writes the
// drive record to a .ch2 file, "Otwórz plik..." reads one and opens the data
// dialog on it. Every question and message goes through the session's prompts.
class QWidget;

namespace dravik {

class FrmDane;
struct Session;

void saveDriveDataAs(Session &session, QWidget *parent);
// The data dialog opened on the file read, or nullptr when none was.
FrmDane *openDriveDataFile(Session &session, QWidget *parent);

} // namespace dravik
