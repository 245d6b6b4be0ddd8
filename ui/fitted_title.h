// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

class QLabel;

// Shows `title` in `label` on one line, the label sized to its text with its
// left and top edges in place: in the designed font when the label then fits
// `room` pixels; else in the largest smaller pixel size down to
// `smallestPixelSize` that fits; else at that size, elided at its end, with
// the whole title as its tooltip (markup in it shown as written). The label keeps the height of the designed
// font, and the whole title is always its accessible name.
void showFittedTitle(QLabel &label, const QString &title, const QFont &designed, int room, int smallestPixelSize);
