// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three illustrations of the data dialog, drawn with QPainter so that they
// stay sharp at any size: the circuit of the drive, the armature supply
// against time, and the law of the load torque.
#include <QFrame>

class QPainter;

namespace dravik {

enum class DrivePictureKind { Circuit, Supply, TorqueLaw };

// Each draws into `area` of the painter, scaled to fit and centred, with
// `font` as the face of its captions and `ink` as the colour of lines and text.
void drawCircuitPicture(QPainter &painter, const QRectF &area, const QFont &font, const QColor &ink);
void drawSupplyPicture(QPainter &painter, const QRectF &area, const QFont &font, const QColor &ink);
void drawTorqueLawPicture(QPainter &painter, const QRectF &area, const QFont &font, const QColor &ink);

// A bordered picture box showing one of the illustrations.
class DrivePicture : public QFrame {
    Q_OBJECT
public:
    DrivePicture(DrivePictureKind kind, QWidget *parent = nullptr);
    DrivePictureKind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DrivePictureKind m_kind;
};

} // namespace dravik
