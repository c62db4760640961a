// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving the motor data to a .ch1 file, from the data dialog's menu and from
// the question "Koniec" asks about data not yet saved: the file dialog, the
// question before replacing a file, the write, and the report of a failure.
#include "velmora/dataentry/motor_file.h"

class QWidget;

namespace velmora {

struct Session;

// The filter of the file dialogs that open and save .ch1 files.
QString motorFileFilter();

// Asks for the name and writes `record`; true once the file is written, and
// the session then knows these data as saved. Cancelling, "no" to replacing
// and a failed write (reported) give false.
bool saveMotorRecordAs(Session &session, QWidget *parent, const MotorRecord &record);

} // namespace velmora
