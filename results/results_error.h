// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Something in a results text that keeps a list from being made of it.
struct ResultsError {
    int line = 0;     // the line of the text, 1-based; 0 when it is about the text as a whole
    QString message;  // Japanese, one line: what was found, and why it cannot be read
};
