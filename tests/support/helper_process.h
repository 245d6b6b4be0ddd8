// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>

#include <csignal>

#include <sys/prctl.h>

// Ends a helper process (a server, a recorder) a test started: politely
// first, then for sure.
inline void endHelperProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

// A helper ends with the program that started it, even one that crashed or
// was killed for taking too long.
inline void endHelperWithParent(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
