// SPDX-License-Identifier: MIT
#include "ui/draggable_label.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The pen width is in device-independent pixels. outline() insets the rectangle by half of it, so
// the whole stroke lies inside the pixmap.
constexpr int OutlineWidth = 2;

}  // namespace

DraggableLabel::DraggableLabel(QWidget *parent) : QLabel(parent) {}

void DraggableLabel::mousePressEvent(QMouseEvent *event)
{
    // Buttons other than the left one keep QLabel's own handling.
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The drag is parented to the label and carries empty data. exec blocks until the button is
    // released.
    auto *drag = new QDrag(this);
    drag->setMimeData(new QMimeData);
    drag->setPixmap(outline());
    // Setting the hot spot to the press point keeps the outline where the pointer grabbed the
    // label.
    drag->setHotSpot(event->position().toPoint());
    drag->exec(Qt::MoveAction);
}

QPixmap DraggableLabel::outline() const
{
    // The pixmap is sized in device pixels and tagged with the ratio so that it draws sharply on
    // high-DPI screens. The transparent fill leaves only the outline visible.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(palette().color(QPalette::Dark), OutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect()).adjusted(OutlineWidth / 2.0, OutlineWidth / 2.0, -OutlineWidth / 2.0,
                                              -OutlineWidth / 2.0));
    return pixmap;
}
