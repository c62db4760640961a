// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box: the program's icon, title, description and author credit.
#include <QDialog>

namespace dravik {

class FrmInfo : public QDialog {
    Q_OBJECT
public:
    explicit FrmInfo(QWidget *parent = nullptr);

    // Shows a new about box modally; it is destroyed when closed.
    static FrmInfo *open(QWidget *parent);
};

} // namespace dravik
