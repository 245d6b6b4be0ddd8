// SPDX-License-Identifier: MIT
#include "sound/quiet_multimedia.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <atomic>
#include <cstring>
#include <mutex>

#include <pthread.h>

namespace {

thread_local bool onSoundThread = false;
// Qt's own handler when there was none; null only while this one is being
// installed, when a message from another thread is lost.
std::atomic<QtMessageHandler> previousHandler = nullptr;

bool isMultimediaCategory(const char *category)
{
    return category && QByteArrayView(category).startsWith("qt.multimedia");
}

// The sound server library runs its callbacks, from which Qt Multimedia
// reports a failed stream, on threads of its own that it names so.
bool onSoundServerThread()
{
    char name[16] = {};
    return pthread_getname_np(pthread_self(), name, sizeof name) == 0 && std::strcmp(name, "threaded-ml") == 0;
}

bool isRoutine(QtMsgType type)
{
    return type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg;
}

void dropMultimediaMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isRoutine(type) && (onSoundThread || isMultimediaCategory(context.category) || onSoundServerThread()))
        return;
    if (const QtMessageHandler handler = previousHandler.load())
        handler(type, context, message);
}

}  // namespace

void quietMultimediaMessages()
{
    if (!qEnvironmentVariableIsEmpty("TOVELIN_SOUND_MESSAGES"))
        return;
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(dropMultimediaMessages); });
}

void markSoundThread()
{
    onSoundThread = true;
}
