// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window: puts the drive record and the plotting choices into
// their start-up state, fades in the title, then the description and the
// credit, and after seven seconds, or at once on a key or a mouse press,
// gives way to the main window.
#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QTimer;

namespace dravik {

struct Session;

class FrmStart : public QWidget {
    Q_OBJECT
public:
    // `currentFolder` is the folder the program started in.
    FrmStart(Session &session, const QString &currentFolder, QWidget *parent = nullptr);

    // The colour of fade step s (a multiple of the step's size, below 256).
    static QColor fadeColour(int16_t step);

    int16_t ticks() const { return m_ticks; }
    QLabel *label(int index) const { return m_labels[index]; }

    // One tick of Timer1 (100 ms: closing), Timer2 and Timer3 (1 ms: the
    // title and then the other texts fading in).
    void onCloseTick();
    void onTitleFadeTick();
    void onTextFadeTick();

signals:
    // The main window should be shown; the splash closes right after.
    void finished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void leave();
    void layOut();

    std::array<QLabel *, 4> m_labels{};
    QTimer *m_closeTimer;
    QTimer *m_titleFadeTimer;
    QTimer *m_textFadeTimer;
    int16_t m_ticks = 0;
    int16_t m_titleStep = 0;
    int16_t m_textStep = 0;
    bool m_left = false;
};

} // namespace dravik
