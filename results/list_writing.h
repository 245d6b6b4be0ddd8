// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr char BackupListFileName[] = "plovane.dat.bak";

// Where a list went, for telling the user.
struct WrittenList {
    QString listPath;    // plovane.dat, as an absolute path
    QString backupPath;  // plovane.dat.bak; empty when there was no list to keep
};

// Writes `bytes` as "plovane.dat" in `folder` (the bytes of its path, "."
// for the working folder): into a new temporary file beside it, synced, then
// renamed into place. A list already there is first renamed to
// "plovane.dat.bak", replacing an older backup, and the new list takes its
// permissions. Nothing is replaced until the new list is whole on disk;
// should keeping the old list as the backup fail (a folder in its place, no
// right to rename), or putting the new one in place, the old list stays
// "plovane.dat" as it was and the temporary file is removed. A
// "plovane.dat" that is no regular file (a folder, a FIFO, a device) is never
// replaced. On failure, returns a Japanese message naming the fault and the
// folder.
std::optional<QString> writeWinningList(const QByteArray &folder, const QByteArray &bytes, WrittenList *written);
