// SPDX-License-Identifier: MIT
#include "ui/elided_label.h"

#include <QPainter>
#include <QStyle>

// Draws its plain text elided at the right to fit the contents width, while text() keeps the whole
// string; a zero minimum width lets layouts shrink it.
ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The same drawing call a plain label uses, given the elided text instead of the whole one.
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}
