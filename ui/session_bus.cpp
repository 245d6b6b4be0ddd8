// SPDX-License-Identifier: MIT
#include "ui/session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace {

// Where the D-Bus library finds a session's bus with no address given.
bool hasRuntimeBusSocket()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat status{};
    return !folder.isEmpty() && ::stat((folder + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

void stayOffAbsentSessionBus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && !hasRuntimeBusSocket())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
