// SPDX-License-Identifier: MIT
#include "winlist/list_file.h"

#include "check/file_descriptor.h"

#include "winlist/error_text.h"
#include "winlist/list_folder.h"
#include "winlist/winning_list_loader.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

LoadError fileNotFound(const QByteArray &folder)
{
    return {LoadError::Kind::FileNotFound,
            QStringLiteral("当せん番号のファイル「plovane.dat」が見つかりません。"
                           "\nこのフォルダに置いてから起動して下さい。")
                + folderLine(folder)};
}

// Each load error ends with the line folderLine gives for the folder that was searched.
LoadError unreadable(const QByteArray &folder, const QString &reason)
{
    return {LoadError::Kind::Unreadable,
            QStringLiteral("当せん番号のファイル「plovane.dat」を読めません（%1）。").arg(reason) + folderLine(folder)};
}

// A reason per kind of file for the message; any other type that is not a regular file gets the
// last text.
QString kindOfFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダです");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ（FIFO）です");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイスです");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケットです");
    return QStringLiteral("特殊なファイルです");
}

LoadError notAFile(const QByteArray &folder, mode_t mode)
{
    return {LoadError::Kind::NotAFile,
            QStringLiteral("当せん番号のファイル「plovane.dat」が普通のファイルではありません（%1）。"
                           "\n当せん番号を書いたテキストファイルを置いて下さい。")
                    .arg(kindOfFile(mode))
                + folderLine(folder)};
}

LoadError tooLarge(const QByteArray &folder)
{
    // The limit is shown in KiB, rounded down by integer division.
    return {LoadError::Kind::TooLarge,
            QStringLiteral("当せん番号のファイル「plovane.dat」が大きすぎます（%1 KiB を超えています）。"
                           "\n題名と30件までの当せん番号だけを書いたテキストファイルを置いて下さい。")
                    .arg(MaxListFileSize / 1024)
                + folderLine(folder)};
}

// Opening the list failed. EACCES means that either the folder may not be
// searched or the list may not be read; looking the list up tells which.
LoadError openError(int folderFd, const QByteArray &folder, int errorNumber)
{
    struct stat status;
    // The lookup's errno is kept apart from the open's; a lookup that succeeds leaves 0.
    const int lookupError = ::fstatat(folderFd, WinningListFileName, &status, 0) == 0 ? 0 : errno;
    switch (errorNumber) {
    case ENOENT:
        return fileNotFound(folder);
    case EACCES:
        // If looking the list up is denied as well, the folder cannot be searched and the message
        // is about the folder; otherwise the list is there but cannot be read.
        if (lookupError == EACCES)
            return folderError(folder, EACCES);
        return unreadable(folder, QStringLiteral("読み取りの権限がありません"));
    // For ENXIO, the kind of file is named when the lookup worked; otherwise the generic reason
    // below is used.
    case ENXIO:
        if (lookupError == 0)
            return notAFile(folder, status.st_mode);
        break;
    }
    return unreadable(folder, systemErrorText(errorNumber));
}

}  // namespace

int readUpToLimit(int fd, QByteArray &bytes)
{
    // One byte beyond MaxListFileSize, so the caller can tell a file of exactly the limit from a
    // larger one.
    bytes.resize(MaxListFileSize + 1);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (count == 0)
            break;
        // A read interrupted by a signal is retried; any other failure returns its errno, and
        // success returns 0.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        filled += count;
    }
    // Shrunk to the bytes actually read, which at most is the limit plus one.
    bytes.truncate(filled);
    return 0;
}

std::optional<LoadError> readListFile(const QByteArray &folder, QByteArray &bytes)
{
    // O_PATH opens the folder only as a handle for openat and fstatat, without reading it.
    const FileDescriptor folderFd(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.isOpen())
        return folderError(folder, errno);
    // Without blocking, so that a FIFO or a device in the list's place is
    // looked at before anything waits on it.
    const FileDescriptor file(
        ::openat(folderFd.get(), WinningListFileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return openError(folderFd.get(), folder, errno);

    struct stat status;
    // The opened descriptor is checked, not the name, so the checks apply to the very file that
    // will be read.
    if (::fstat(file.get(), &status) != 0)
        return unreadable(folder, systemErrorText(errno));
    // A FIFO, device or socket opened without blocking is rejected here, before any read could
    // wait on it.
    if (!S_ISREG(status.st_mode))
        return notAFile(folder, status.st_mode);
    if (const int error = readUpToLimit(file.get(), bytes); error != 0)
        return unreadable(folder, systemErrorText(error));
    // Over the limit only when the extra byte was filled; on success the bytes hold the whole
    // file.
    if (bytes.size() > MaxListFileSize)
        return tooLarge(folder);
    return std::nullopt;
}
