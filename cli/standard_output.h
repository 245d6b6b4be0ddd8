// SPDX-License-Identifier: MIT
#pragma once

#include "cli/exit_status.h"

#include <QByteArrayView>

// Standard output, checked: a full disk or a closed output is a failure to
// report, never a success. Writes go through stdio's buffer; after the first
// failure the rest are dropped. A broken pipe still ends the program by its
// signal.
class StandardOutput {
public:
    // False once this or an earlier write has failed.
    bool write(QByteArrayView bytes);
    // Pushes out what is buffered; false if this or an earlier write failed.
    bool flush();
    // Says on standard error why output failed; gives the status for it.
    ExitStatus reportFailure() const;

private:
    int errorNumber_ = 0;
};

// Writes "tovelin-cli: MESSAGE" and a line end on standard error.
void reportError(const QString &message);
