// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The two faces of the windows, at a size in device-independent pixels:
// "ＭＳ Ｐ明朝" and "ＭＳ Ｐゴシック" where installed, else the proportional
// IPA faces, else whatever Japanese serif or sans-serif face the system
// substitutes.
QFont minchoFont(int pixelSize, QFont::Weight weight);
QFont gothicFont(int pixelSize, QFont::Weight weight);
