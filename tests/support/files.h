// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path`, replacing the file; ends the test program when it
// cannot, as a fixture that is not there would make every check meaningless.
void writeFile(const QString &path, const QByteArray &bytes);

// What the file at `path` holds; "(missing)" when it cannot be read, so that
// a comparison shows the file was not there.
QByteArray fileBytes(const QString &path);
