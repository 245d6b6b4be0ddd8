// SPDX-License-Identifier: MIT
#include "sound/sound_server.h"

#include <QtGlobal>

#include <sys/stat.h>

namespace {

// Socket of a system-wide server.
constexpr char SystemSocket[] = "/var/run/pulse/native";

bool isSocket(const QByteArray &path)
{
    struct stat status{};
    return ::stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// The library's own runtime folder for the user, as it names it.
QByteArray userRuntimeFolder()
{
    // PULSE_RUNTIME_PATH comes first, then XDG_RUNTIME_DIR with /pulse added; with neither set,
    // the user's folder is not looked at.
    if (const QByteArray folder = qgetenv("PULSE_RUNTIME_PATH"); !folder.isEmpty())
        return folder;
    if (const QByteArray folder = qgetenv("XDG_RUNTIME_DIR"); !folder.isEmpty())
        return folder + "/pulse";
    return {};
}

}  // namespace

std::optional<QByteArray> soundServerAddress()
{
    // An empty address means the library picks the server itself.
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return QByteArray();
    if (const QByteArray folder = userRuntimeFolder(); !folder.isEmpty() && isSocket(folder + "/native"))
        return QByteArray();
    // The library needs a unix: prefix before a socket path.
    if (isSocket(SystemSocket))
        return QByteArray("unix:") + SystemSocket;
    return std::nullopt;
}
