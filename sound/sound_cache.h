// SPDX-License-Identifier: MIT
#pragma once

#include "sound/sound_file_decoding.h"

#include <QHash>
#include <QString>

#include <memory>

#include <sys/types.h>

// Decoded sounds by file. A file is read once however many names lead to it
// (links to one file, the same device and inode), and again only when it
// changes; a file that is replaced is read anew and one that is removed is
// forgotten. Together the sounds kept take at most MaxKeptBytes: beyond it
// the sounds least recently looked up are dropped and read again when next
// looked up. Not thread-safe: one thread uses it.
class SoundCache {
public:
    // Files larger than this are not sound effects; they are not read at all.
    static constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;
    static constexpr qsizetype MaxKeptBytes = 8 * 1024 * 1024;

    // The sound of the file at `path` as the file stands now; nullptr when it
    // is missing, not a regular file, unreadable, too large or no playable
    // WAV. The file is opened without blocking (a named pipe or a device is
    // never waited for) and checked on the open file before anything is read.
    // A relative path is taken as it stands, relative to the working folder,
    // so a folder whose name is no valid UTF-8 works as well. A sound cut to
    // its first seconds (sound_file_decoding.h) is told in one line on
    // standard error, once for each version of its file.
    std::shared_ptr<const DecodedSound> lookup(const QString &path);

private:
    struct FileId {
        dev_t device = 0;
        ino_t inode = 0;
        friend bool operator==(const FileId &, const FileId &) = default;
        friend size_t qHash(const FileId &id, size_t seed) { return qHashMulti(seed, id.device, id.inode); }
    };
    // What changes when a file is written or another is renamed over it.
    struct Version {
        off_t size = 0;
        timespec modified{};
        timespec statusChanged{};
        bool operator==(const Version &other) const;
    };
    // Dropped: kept no longer, to stay within MaxKeptBytes.
    enum class Held { Unread, Nothing, Sound, Dropped };
    struct Entry {
        Version version;
        Held held = Held::Unread;  // Nothing: not playable
        std::shared_ptr<const DecodedSound> sound;
        quint64 lastUse = 0;
    };

    std::shared_ptr<const DecodedSound> read(int fd, const QString &path, const Version &version, Entry &entry);
    void forget(const QString &path);
    void keepWithinBudget();

    QHash<FileId, Entry> entries_;
    QHash<QString, FileId> files_;  // the file each name led to when last looked up
    quint64 lookups_ = 0;
};
