// SPDX-License-Identifier: MIT
#include "winlist/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// True when `fd` was closed; it is then open on /dev/null if that can be.
bool openIfClosed(int fd, int flags)
{
    if (::fcntl(fd, F_GETFD) != -1)
        return false;
    // The lower descriptors are open by now, so this takes `fd` itself.
    const int opened = ::open("/dev/null", flags | O_NOCTTY);
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
    return true;
}

}  // namespace

ClosedStandardStreams openClosedStandardStreams()
{
    ClosedStandardStreams closed;
    closed.input = openIfClosed(STDIN_FILENO, O_RDONLY);
    closed.output = openIfClosed(STDOUT_FILENO, O_WRONLY);
    closed.error = openIfClosed(STDERR_FILENO, O_WRONLY);
    return closed;
}
