// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>

class QWidget;

// Gives one colour role of the widget's palette its own colour; the other
// roles keep the system's colours.
void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);
