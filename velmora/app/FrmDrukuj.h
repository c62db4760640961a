// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print dialog: which characteristic to print, the printer set-up, and
// the printout itself on the chosen printer, or into a PDF file when the
// machine has no printer.
#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;

namespace velmora {

struct Session;

class FrmDrukuj : public QDialog {
    Q_OBJECT
public:
    FrmDrukuj(Session &session, QWidget *parent = nullptr);

    // Shows a new print dialog modally; it is destroyed when closed.
    static FrmDrukuj *open(Session &session, QWidget *parent);

    int selectedKind() const;

    // "Właściwości": the printer set-up dialog.
    void printerProperties();
    // "OK": prints the selected characteristic and closes.
    void printSelected();

    // Where the printout goes when the machine has no printer.
    static QString fallbackPdfPath(const QString &workFolder);

private:
    Session &m_session;
    std::array<QRadioButton *, 6> m_options{};
    QPushButton *m_ok = nullptr;
};

} // namespace velmora
