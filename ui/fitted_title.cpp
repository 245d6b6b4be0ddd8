// SPDX-License-Identifier: MIT
#include "ui/fitted_title.h"

#include <QLabel>

namespace {

// A tooltip shows markup; the title's own is shown as written, on one line.
QString plainTextToolTip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

}  // namespace

void showFittedTitle(QLabel &label, const QString &title, const QFont &designed, int room, int smallestPixelSize)
{
    label.setFont(designed);
    label.setText(title);
    label.setToolTip(QString());
    label.setAccessibleName(title);
    label.adjustSize();
    const int height = label.height();
    QFont fitted = designed;
    while (label.width() > room && fitted.pixelSize() > smallestPixelSize) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
        label.setFont(fitted);
        label.adjustSize();
    }
    if (label.width() > room) {
        // What the frame and margins take stays; the text gets the rest.
        const int textRoom = room - (label.width() - label.fontMetrics().horizontalAdvance(title));
        label.setText(label.fontMetrics().elidedText(title, Qt::ElideRight, textRoom));
        label.setToolTip(plainTextToolTip(title));
        label.adjustSize();
    }
    label.resize(qMin(label.width(), room), height);
}
