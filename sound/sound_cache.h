// SPDX-License-Identifier: MIT
#pragma once

#include "sound/sound_file_decoding.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

// Decoded sounds by file. Each is kept with the size and times its file had
// when it was read, so a file that is replaced is read again and one that is
// removed is dropped on the next lookup. Not thread-safe: one thread uses it.
class SoundCache {
public:
    // Files larger than this are not sound effects; they are not read at all.
    static constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;

    // The sound of the file at `path` as the file stands now; nullptr when it
    // is missing, not a plain file, unreadable, too large or no playable WAV.
    // Reads the file only when it is new or has changed since the last lookup.
    // A relative path is opened and looked at as it stands, relative to the
    // working folder, so a folder whose name is no valid UTF-8 works as well.
    std::shared_ptr<const DecodedSound> lookup(const QString &path);

private:
    struct Entry {
        qint64 size = 0;
        QDateTime modified;
        QDateTime statusChanged;  // also moves when a file is renamed over it
        std::shared_ptr<const DecodedSound> sound;  // nullptr: not playable
    };

    QHash<QString, Entry> entries_;
};
