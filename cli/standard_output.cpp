// SPDX-License-Identifier: MIT
#include "cli/standard_output.h"

#include "winlist/error_text.h"

#include <QString>

#include <cerrno>
#include <cstdio>

namespace {

// The reason of a failed stdio call; never 0, so that a failure always counts.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

}  // namespace

bool StandardOutput::write(QByteArrayView bytes)
{
    if (errorNumber_ != 0)
        return false;
    // An empty view may have no data at all, which fwrite must not be given.
    if (bytes.isEmpty())
        return true;
    if (std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
        errorNumber_ = lastError();
    return errorNumber_ == 0;
}

bool StandardOutput::flush()
{
    if (errorNumber_ == 0 && std::fflush(stdout) != 0)
        errorNumber_ = lastError();
    return errorNumber_ == 0;
}

ExitStatus StandardOutput::reportFailure() const
{
    if (errorNumber_ == EBADF)
        reportError(QStringLiteral("標準出力が閉じられています。"));
    else
        reportError(QStringLiteral("標準出力に書き込めません（%1）。").arg(systemErrorText(errorNumber_)));
    return ExitStatus::OutputFailure;
}

void reportError(const QString &message)
{
    const QByteArray line = "tovelin-cli: " + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}
