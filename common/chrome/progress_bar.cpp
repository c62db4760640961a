// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/chrome/progress_bar.h"

#include <QPainter>
#include <qdrawutil.h>

namespace common::chrome {

PlainProgressBar::PlainProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void PlainProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, palette().color(QPalette::Base));
    // A sunken shade panel one pixel wide, drawn over the Base fill.
    qDrawShadePanel(&painter, frame, palette(), true, 1);
    const int span = maximum() - minimum();
    // An empty or inverted range draws only the panel, and the division below never sees zero.
    if (span <= 0)
        return;
    const QRect inner = frame.adjusted(2, 2, -2, -2);
    // The product is taken in 64 bits so it cannot overflow. For example, an inner width of 196 at
    // value 50 of 0..100 fills 98 pixels.
    const int filled = int(qint64(inner.width()) * (value() - minimum()) / span);
    painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), palette().color(QPalette::Highlight));
}

} // namespace common::chrome
