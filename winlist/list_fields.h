// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One field of a winning-list file and where it stands.
struct ListField {
    QString text;                // without the double quotes of a quoted field
    int line = 0;                // the file line the field starts on, 1-based
    bool unclosedQuote = false;  // began with a double quote that is never closed
    QString afterQuote{};        // what stood after the closing quote, dropped; blanks at its ends left out
};

// Splits a decoded winning-list file into its fields, in file order.
// - A comma, CR LF, a lone LF or a lone CR ends a field; each line end,
//   inside a quoted field too, starts a new file line.
// - Blanks (space, tab) at either end of a field are dropped; those inside stay.
// - A field that begins with a double quote runs to the next double quote,
//   commas, blanks and line ends included, and is kept without the quotes;
//   anything between the closing quote and the end of the field is dropped
//   (and kept in afterQuote).
//   Without a closing quote it runs to the end of the text.
// - A field that is empty and was not quoted (a blank line, a trailing comma,
//   ",,") is no field at all.
QList<ListField> splitFields(QStringView text);
