// SPDX-License-Identifier: MIT
#include "sound/sound_cache.h"

#include "check/file_descriptor.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// timespec has no == of its own; this one lets Version compare its two time stamps on both seconds
// and nanoseconds.
bool operator==(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

void tellCut(const QString &path, const DecodedSound &sound)
{
    // Seconds kept, from the bytes kept: 16-bit stereo at 44,100 Hz is 4 bytes a frame, so
    // 1,764,000 bytes give 1,764,000 / 4 / 44,100 = 10.0 seconds.
    const double kept = double(sound.samples.size()) / sound.format.bytesPerFrame() / sound.format.sampleRate;
    const QByteArray line = QStringLiteral("tovelin: %1: %2 秒の音です。初めの %3 秒だけを鳴らします。\n")
                                .arg(path)
                                .arg(sound.secondsInFile, 0, 'f', 1)
                                .arg(kept, 0, 'f', 1)
                                .toUtf8();
    // Written straight to standard error as UTF-8 bytes, so the line does not pass through Qt's
    // message handler.
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

}  // namespace

bool SoundCache::Version::operator==(const Version &other) const
{
    // A change in any one of the three makes lookup() decode the file again.
    return size == other.size && modified == other.modified && statusChanged == other.statusChanged;
}

std::shared_ptr<const DecodedSound> SoundCache::lookup(const QString &path)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status{};
    // Every check runs on the descriptor already open, so the file checked is the one that is
    // read. On any failure the name is forgotten, so a file put there later starts with a fresh
    // entry.
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size > MaxFileBytes) {
        forget(path);
        return nullptr;
    }
    const FileId id{status.st_dev, status.st_ino};
    const Version version{status.st_size, status.st_mtim, status.st_ctim};
    // A new name, or a name that now leads to another file, drops the old file's entry unless
    // another name still leads to it.
    if (files_.value(path) != id) {
        forget(path);
        files_.insert(path, id);
    }
    // An id not yet known gets a new Entry, held Unread, so read() is reached below.
    Entry &entry = entries_[id];
    // The stamps order the entries for keepWithinBudget(), which drops the smallest first.
    entry.lastUse = ++lookups_;
    // An unplayable file is not decoded again until its version changes.
    if (entry.held == Held::Nothing && entry.version == version)
        return nullptr;
    if (entry.held == Held::Sound && entry.version == version)
        return entry.sound;
    return read(file.get(), path, version, entry);
}

std::shared_ptr<const DecodedSound> SoundCache::read(int fd, const QString &path, const Version &version,
                                                     Entry &entry)
{
    // The cut was already told when this version was read before, including a sound dropped for
    // the budget and read again.
    const bool told = entry.held != Held::Unread && entry.version == version;
    std::optional<DecodedSound> decoded = decodeSoundFile(fd);
    entry.version = version;
    entry.sound = decoded ? std::make_shared<const DecodedSound>(std::move(*decoded)) : nullptr;
    entry.held = entry.sound ? Held::Sound : Held::Nothing;
    if (entry.sound && entry.sound->cut && !told)
        tellCut(path, *entry.sound);
    // Copied before keepWithinBudget(), which can drop this very sound when it alone is over
    // MaxKeptBytes: a sound of 12 MiB is still returned, though the cache lets it go.
    std::shared_ptr<const DecodedSound> sound = entry.sound;
    keepWithinBudget();
    return sound;
}

// Forgets the file `path` led to, unless another name still leads to it.
void SoundCache::forget(const QString &path)
{
    const auto named = files_.constFind(path);
    if (named == files_.cend())
        return;
    const FileId id = *named;
    files_.erase(named);
    // A linear scan over every name, to find whether another still leads to the file.
    if (std::find(files_.cbegin(), files_.cend(), id) == files_.cend())
        entries_.remove(id);
}

void SoundCache::keepWithinBudget()
{
    // Each pass sums the sounds held and drops the least recently used one. While the sum is over
    // budget at least one sound is held, so leastRecent is set. Example: 3, 3 and 4 MiB make 10
    // MiB; dropping the oldest 4 MiB leaves 6 MiB, and the loop ends.
    for (;;) {
        qsizetype kept = 0;
        Entry *leastRecent = nullptr;
        for (Entry &entry : entries_) {
            if (entry.held != Held::Sound)
                continue;
            kept += entry.sound->samples.size();
            if (!leastRecent || entry.lastUse < leastRecent->lastUse)
                leastRecent = &entry;
        }
        if (kept <= MaxKeptBytes)
            return;
        // Dropped, not Nothing, so the next lookup reads the file again.
        leastRecent->held = Held::Dropped;
        leastRecent->sound.reset();
    }
}
