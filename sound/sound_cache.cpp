// SPDX-License-Identifier: MIT
#include "sound/sound_cache.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::shared_ptr<const DecodedSound> readSound(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // A file that has grown past the limit since it was looked at is not read.
    const QByteArray bytes = file.read(SoundCache::MaxFileBytes + 1);
    if (bytes.size() > SoundCache::MaxFileBytes)
        return nullptr;
    std::optional<DecodedSound> sound = decodeSoundFile(bytes);
    if (!sound)
        return nullptr;
    return std::make_shared<const DecodedSound>(std::move(*sound));
}

}  // namespace

std::shared_ptr<const DecodedSound> SoundCache::lookup(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxFileBytes) {
        entries_.remove(path);
        return nullptr;
    }
    const qint64 size = info.size();
    const QDateTime modified = info.lastModified();
    const QDateTime statusChanged = info.metadataChangeTime();
    const auto cached = entries_.constFind(path);
    if (cached != entries_.cend() && cached->size == size && cached->modified == modified
        && cached->statusChanged == statusChanged)
        return cached->sound;

    std::shared_ptr<const DecodedSound> sound = readSound(path);
    entries_.insert(path, {size, modified, statusChanged, sound});
    return sound;
}
