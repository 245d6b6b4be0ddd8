// SPDX-License-Identifier: MIT
#include "ui/static_text_label.h"

#include <QPainter>

StaticTextLabel::StaticTextLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    laidOut_.setTextFormat(Qt::PlainText);
    laidOut_.setPerformanceHint(QStaticText::AggressiveCaching);
}

// Drawn at the top left of the contents, as a plain label aligned there
// draws it.
void StaticTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    if (laidOut_.text() != text())
        laidOut_.setText(text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawStaticText(contentsRect().topLeft(), laidOut_);
}
