// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// The windows are designed in twips. 15 twips make one device-independent
// pixel, so a design keeps its proportions on a high-DPI screen.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixelsOfTwips(int twips) { return twips / TwipsPerPixel; }

constexpr QRect rectOfTwips(int left, int top, int width, int height)
{
    return QRect(pixelsOfTwips(left), pixelsOfTwips(top), pixelsOfTwips(width), pixelsOfTwips(height));
}
