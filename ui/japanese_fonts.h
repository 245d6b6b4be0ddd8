// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The two faces of the windows, at a size in device-independent pixels:
// "ＭＳ Ｐ明朝" and "ＭＳ Ｐゴシック" where installed, else the proportional
// IPA faces, else whatever Japanese serif or sans-serif face the system
// substitutes.
QFont minchoFont(int pixelSize, QFont::Weight weight);
QFont gothicFont(int pixelSize, QFont::Weight weight);

// `font` with the Gothic face behind its own family: the Japanese characters
// of a control that keeps the system's face come from the Gothic face the
// window loads anyway, not from a third face that font lookup would find and
// load for them.
QFont withGothicFallback(QFont font);
