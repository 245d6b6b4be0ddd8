// SPDX-License-Identifier: MIT
#include "tests/support/display/x_server.h"

#include "tests/support/processes.h"

#include <QDeadlineTimer>

XServer::XServer()
{
    // Standard output stays readable for the display number that -displayfd 1 writes there;
    // standard error is thrown away.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
}

XServer::~XServer()
{
    endHelperProcess(process_);
}

bool XServer::start(std::chrono::milliseconds limit)
{
    // -displayfd picks a free display and writes its number once the server
    // takes clients.
    process_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                           QStringLiteral("-screen"), QStringLiteral("0"),
                                           QStringLiteral("1024x768x24")});
    const QDeadlineTimer deadline(limit);
    // Waits for a whole line, since the number may arrive in pieces.
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) {
            error_ = QStringLiteral("Xvfb did not start within %1 ms: %2").arg(limit.count()).arg(process_.errorString());
            return false;
        }
        // Each wait is bounded by the time left, with a floor of 1 ms.
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    // A line "5\n" gives ":5".
    display_ = u':' + QString::fromLatin1(process_.readLine()).trimmed();
    return true;
}
