// SPDX-License-Identifier: MIT
#include "tests/support/files.h"

#include <QFile>

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure, just as an open that fails does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture file %s", qPrintable(path));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // Any failure to open, not only a missing file, gives "(missing)".
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
