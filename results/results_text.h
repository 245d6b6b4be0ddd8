// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The lines of a results text, split at CR LF, LF or CR; line n of the text
// is element n - 1.
QStringList resultsLines(QStringView text);

// A line of published results in the one plain form the reader looks at: the
// full-width and half-width forms folded to their usual ones (full-width
// digits, letters, spaces, colons and brackets to ASCII, half-width katakana
// to full-width) by Unicode compatibility normalisation, tabs (between the
// cells of a copied table) and other spaces as one space, invisible format
// and control characters dropped, no space at either end.
QString plainResultsLine(QStringView line);
