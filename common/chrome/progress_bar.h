// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A progress bar (0..100) drawn as a sunken panel with a plain filled part.
// The style's own bar draws outlines and stripes, which is costly when it is
// repainted after every slice of a long computation.
#include <QProgressBar>

namespace common::chrome {

class PlainProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit PlainProgressBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

} // namespace common::chrome
