#pragma once

#include <QString>
#include <QStringList>

// Splits a decoded winning-list file into its fields, in file order.
// - A comma, CR LF, a lone LF or a lone CR ends a field.
// - Blanks (space, tab) at either end of a field are dropped; those inside stay.
// - A field that begins with a double quote runs to the next double quote,
//   commas, blanks and line ends included, and is kept without the quotes;
//   anything between the closing quote and the end of the field is dropped.
// - A field that is empty and was not quoted (a blank line, a trailing comma,
//   ",,") is no field at all.
QStringList SplitFields(QStringView text);
