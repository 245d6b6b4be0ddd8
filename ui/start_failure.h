// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Tells why the program cannot start, in a modal error box with the text as
// plain text; returns once the user has closed it.
void showStartFailure(const QString &message);
