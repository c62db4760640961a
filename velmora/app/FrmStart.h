// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash window: sets the work folder and the curve colours, slides its
// texts in group after group, and after 4.5 s gives way to the main window.
#include <QWidget>

#include <QImage>
#include <cstdint>
#include <vector>

class QLabel;
class QTimer;

namespace velmora {

struct VelmoraModel;

class FrmStart : public QWidget {
    Q_OBJECT
public:
    // `currentFolder` is the folder the program started in.
    FrmStart(VelmoraModel &model, const QString &currentFolder, QWidget *parent = nullptr);

    int16_t ticks() const { return m_ticks; }
    int16_t phase() const { return m_phase; }

    // One tick of Timer1 (100 ms: closing after 4.5 s) and of Timer2 (1 ms:
    // the sliding texts).
    void onCloseTick();
    void onSlideTick();

signals:
    // 4.5 s have passed: the main window should be shown. The splash closes
    // right after.
    void timeUp();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QLabel *slidingLabel(const QString &name, const QString &text, double y, const QFont &font, int group);
    void moveGroup(int group, int xTwips);

    QTimer *m_closeTimer;
    QTimer *m_slideTimer;
    QImage m_texture;
    std::vector<std::pair<int, QLabel *>> m_sliding;  // (group, label)
    int16_t m_ticks = 0;
    int16_t m_phase = 0;
    float m_t = 0.0f;
};

} // namespace velmora
