// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows of Velmora share: the one model, the prompts every modal
// question goes through, the locale numbers are typed in, the printer chosen
// in the set-up dialog. The program owns one Session for its whole run.
#include "common/ui/prompts.h"
#include "velmora/dataentry/motor_file.h"
#include "velmora/model/velmora_model.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace velmora {

struct Session {
    Session(VelmoraModel &model, common::ui::Prompts &prompts);
    ~Session();

    VelmoraModel &model;
    common::ui::Prompts &prompts;
    QLocale locale = QLocale::system();

    // Full path of a program on the PATH, empty when there is none.
    std::function<QString(const QString &name)> findProgram;

    // The programs looked for, in this order, by the system-information command.
    QStringList systemInfoViewers;

    // Interval of the computation's timer. The slices are tiny, so a zero
    // interval only removes the waiting between them.
    int computeIntervalMs = 0;

    // The motor data of the last accepted "OK" and those last opened from or
    // saved to a .ch1 file, each as the file's record; empty while there
    // were none. "Koniec" offers to save the first when it differs from the
    // second.
    std::optional<MotorRecord> acceptedMotor;
    QByteArray motorInFile;
    bool motorDataUnsaved() const { return acceptedMotor && encodeMotorRecord(*acceptedMotor) != motorInFile; }

    // The motor's rated speed [obr/min] when known (from a catalogue
    // estimate accepted in the data dialog): the characteristic points
    // window starts with it.
    std::optional<double> ratedSpeed;

    // The printer of every printout and of the set-up dialog, made on first use.
    QPrinter &printer();
    bool hasPrinter() const { return m_printer != nullptr; }

    // The model's computed family as a value that never changes: the chart
    // windows opened while the model's family stays as it is share one, a
    // changed family gives a new one and leaves the earlier windows theirs.
    std::shared_ptr<const ComputedFamily> computedFamily();

private:
    std::unique_ptr<QPrinter> m_printer;
    std::shared_ptr<const ComputedFamily> m_computedFamily;
};


} // namespace velmora
