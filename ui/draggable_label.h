// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A label that can be dragged: pressing the left button on it drags an
// outline of the label with the pointer, and releasing the button drops it
// with no effect anywhere, since the drag carries no data.
class DraggableLabel : public QLabel {
    Q_OBJECT

public:
    explicit DraggableLabel(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap outline() const;
};
