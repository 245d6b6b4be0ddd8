// SPDX-License-Identifier: MIT
#include "ui/palette_colour.h"

#include <QWidget>

// Copying the widget's palette before changing one role keeps every role already set on it.
void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
