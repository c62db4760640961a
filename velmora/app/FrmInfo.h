// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the program's icon, title and author credit.
#include <QDialog>

namespace common::chrome {
class WindowLogo;
}

namespace velmora {

class FrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit FrmInfo(QWidget *parent = nullptr);

    // Shows a new about box modally; it is destroyed when closed.
    static FrmInfo *open(QWidget *parent);

private:
    common::chrome::WindowLogo *m_logo;
};

} // namespace velmora
