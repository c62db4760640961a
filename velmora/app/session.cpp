// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/session.h"

#include <QPrinter>
#include <QStandardPaths>

namespace velmora {

Session::Session(VelmoraModel &model, common::ui::Prompts &prompts)
    : model(model),
      prompts(prompts),
      findProgram([](const QString &name) { return QStandardPaths::findExecutable(name); }),
      systemInfoViewers{QStringLiteral("hardinfo2"),         QStringLiteral("hardinfo"),
                        QStringLiteral("kinfocenter"),       QStringLiteral("gnome-system-monitor"),
                        QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager"),
                        QStringLiteral("lshw-gtk"),          QStringLiteral("lxtask")}
{
}

// Defined here, where QPrinter is complete, because the header only forward-declares it for the
// unique_ptr.
Session::~Session() = default;

QPrinter &Session::printer()
{
    // Made on the first call only, so the set-up dialog's choices stay for every later printout.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Names the job, and the PDF file the set-up dialog offers in the
        // work folder.
        m_printer->setDocName(QStringLiteral("Velmora_wydruk"));
    }
    return *m_printer;
}

std::shared_ptr<const ComputedFamily> Session::computedFamily()
{
    const ComputedFamily &current = model;
    // Copies the family only when none is held or the model's family compares unequal; windows
    // keep their older pointers alive.
    if (!m_computedFamily || !(*m_computedFamily == current))
        m_computedFamily = std::make_shared<const ComputedFamily>(current);
    return m_computedFamily;
}

} // namespace velmora
