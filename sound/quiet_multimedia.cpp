#include "sound/quiet_multimedia.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace {

thread_local bool onSoundThread = false;
// Qt's own handler when there was none; null only while this one is being
// installed, when a message from another thread is lost.
std::atomic<QtMessageHandler> previousHandler = nullptr;

bool isMultimediaCategory(const char *category)
{
    return category && QByteArrayView(category).startsWith("qt.multimedia");
}

void dropMultimediaMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (onSoundThread || isMultimediaCategory(context.category))
        return;
    if (const QtMessageHandler handler = previousHandler.load())
        handler(type, context, message);
}

}  // namespace

void quietMultimediaMessages()
{
    static std::once_flag installed;
    std::call_once(installed, [] { previousHandler = qInstallMessageHandler(dropMultimediaMessages); });
}

void markSoundThread()
{
    onSoundThread = true;
}
