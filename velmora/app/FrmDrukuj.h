// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print dialog: which characteristic to print, the printer set-up, and
// the printout itself on the chosen printer, or into a PDF file when the
// machine has no printer. Opened over a chart window it prints that window's
// own family, its kind preselected, and the points measured that are laid
// over that window's chart; otherwise the family computed last.
#include "common/records/measured_points.h"
#include "velmora/model/velmora_model.h"

#include <QDialog>

#include <array>
#include <memory>

class QPushButton;
class QRadioButton;

namespace velmora {

struct Session;

class FrmDrukuj : public QDialog {
    Q_OBJECT
public:
    // `family` null: the session's family, with its ChartKind preselected;
    // otherwise that family with `kind` preselected. `measured`: points laid
    // over the printout where they have its characteristic's column.
    FrmDrukuj(Session &session, QWidget *parent = nullptr, std::shared_ptr<const ComputedFamily> family = {},
              int kind = 0, std::shared_ptr<const common::records::MeasuredPoints> measured = {});

    // Shows a new print dialog modally; it is destroyed when closed.
    static FrmDrukuj *open(Session &session, QWidget *parent, std::shared_ptr<const ComputedFamily> family = {},
                           int kind = 0, std::shared_ptr<const common::records::MeasuredPoints> measured = {});

    int selectedKind() const;

    // "Właściwości": the printer set-up dialog.
    void printerProperties();
    // "OK": prints the selected characteristic and closes.
    void printSelected();

    // Where the printout goes when the machine has no printer.
    static QString fallbackPdfPath(const QString &workFolder);

private:
    const ComputedFamily &family() const;

    Session &m_session;
    std::shared_ptr<const ComputedFamily> m_family;
    std::shared_ptr<const common::records::MeasuredPoints> m_measured;
    std::array<QRadioButton *, 6> m_options{};
    QPushButton *m_ok = nullptr;
};

} // namespace velmora
