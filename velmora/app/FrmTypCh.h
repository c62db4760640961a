#pragma once
// The chart-type chooser: six characteristics of the current family, one new
// chart window for every confirmation.
#include <QDialog>

#include <array>

class QRadioButton;

namespace velmora {

struct Session;

class FrmTypCh : public QDialog {
    Q_OBJECT
public:
    FrmTypCh(Session &session, QWidget *parent = nullptr);

    // Shows a new chooser modally; it is destroyed when closed.
    static FrmTypCh *open(Session &session, QWidget *parent);

    int selectedKind() const;

private:
    void confirm();

    Session &m_session;
    std::array<QRadioButton *, 6> m_options{};
};

} // namespace velmora
