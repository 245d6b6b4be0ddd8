// SPDX-License-Identifier: MIT
#include "results/list_writing.h"

#include "winlist/error_text.h"
#include "winlist/list_folder.h"
#include "winlist/winning_list_loader.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Caps the retries on name clashes: after this many EEXIST results createTemporary gives up with
// -1, and errno is still EEXIST from the last openat.
constexpr int TemporaryNameTries = 100;

// Closes the descriptor it holds when it goes.
class Descriptor {
public:
    // Takes over `fd`; a negative value means nothing is held, so isOpen is false and close does
    // nothing.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Closes it now; the errno value if closing failed, else 0.
    int close()
    {
        // errno is read straight after the failing ::close, before anything can change it. fd_ is
        // reset even when closing fails, so the destructor never closes the same number a second
        // time.
        const int error = fd_ >= 0 && ::close(fd_) != 0 ? errno : 0;
        fd_ = -1;
        return error;
    }

private:
    int fd_;
};

// The folder bytes are read as UTF-8 and the name as Latin-1. cleanPath drops any "." or ".."
// segments, so folder "." gives the working folder's absolute path followed by /plovane.dat.
QString pathIn(const QByteArray &folder, const char *name)
{
    return QDir::cleanPath(QDir(QString::fromUtf8(folder)).absoluteFilePath(QString::fromLatin1(name)));
}

// "plovane.dat を書き込めません。" and what failed, why, and what became of
// the old list.
QString failure(const QByteArray &folder, const QString &what, const QString &why, const QString &after = {})
{
    // The message is the fixed lead, what failed, the reason in full-width brackets, what became
    // of the old list, and then folderLine's text for the folder.
    return QStringLiteral("plovane.dat を書き込めません。%1（%2）。%3").arg(what, why, after) + folderLine(folder);
}

QString failure(const QByteArray &folder, const QString &what, int errorNumber, const QString &after = {})
{
    return failure(folder, what, systemErrorText(errorNumber), after);
}

// A new file of a name of its own beside the list.
int createTemporary(int folderFd, QByteArray &name)
{
    for (int i = 0; i < TemporaryNameTries; ++i) {
        // A random 32-bit value in base 36 makes a hidden name beside the list. O_EXCL makes
        // openat fail with EEXIST rather than open a file already there, so only that error leads
        // to another try.
        name = ".plovane.dat." + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::openat(folderFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The errno value of the first failing write or sync, else 0.
int writeWhole(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A short write returns less than the remainder. The loop goes on from `done` until every
        // byte is written, and it retries calls interrupted by a signal.
        const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        done += count;
    }
    // fsync runs only once every byte has been written, so a 0 result means the data is on disk
    // before any rename makes it visible.
    return ::fsync(fd) == 0 ? 0 : errno;
}

}  // namespace

std::optional<QString> writeWinningList(const QByteArray &folder, const QByteArray &bytes, WrittenList *written)
{
    // Every later step uses this descriptor with the *at calls, so each name is looked up in this
    // same folder.
    const Descriptor folderFd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.isOpen())
        return failure(folder, QStringLiteral("フォルダを開けません"), errno);

    struct stat old;
    // With flags 0, fstatat follows a symbolic link, so a link to a regular file counts as a list
    // to replace, and its target's mode is the one copied.
    const bool replacing = ::fstatat(folderFd.get(), WinningListFileName, &old, 0) == 0;
    if (!replacing && errno != ENOENT)
        return failure(folder, QStringLiteral("今の plovane.dat を調べられません"), errno);
    // These checks come before any temporary file exists, so refusing leaves nothing behind to
    // remove.
    if (replacing && !S_ISREG(old.st_mode))
        return failure(folder, QStringLiteral("今の plovane.dat は普通のファイルではないため、置き換えません"),
                       S_ISDIR(old.st_mode) ? systemErrorText(EISDIR) : QStringLiteral("特殊なファイルです"));
    const QString oldKept = replacing ? QStringLiteral("今の plovane.dat はそのままです。") : QString();

    QByteArray temporaryName;
    Descriptor temporary(createTemporary(folderFd.get(), temporaryName));
    if (!temporary.isOpen())
        return failure(folder, QStringLiteral("フォルダにファイルを作れません"), errno);
    // Every failure after the temporary exists goes through giveUp. It closes and unlinks the
    // temporary file and adds oldKept to the message.
    const auto giveUp = [&](const QString &what, int errorNumber) {
        temporary.close();
        ::unlinkat(folderFd.get(), temporaryName.constData(), 0);
        return failure(folder, what, errorNumber, oldKept);
    };
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits of st_mode.
    if (replacing && ::fchmod(temporary.get(), old.st_mode & 07777) != 0)
        return giveUp(QStringLiteral("今の plovane.dat と同じ権限にできません"), errno);
    if (const int error = writeWhole(temporary.get(), bytes))
        return giveUp(QStringLiteral("書いている途中で失敗しました"), error);
    // Close is checked on its own because an error from an earlier write may only be reported when
    // the file is closed.
    if (const int error = temporary.close())
        return giveUp(QStringLiteral("書いている途中で失敗しました"), error);

    // The old list is moved to the backup name first; renameat replaces any plovane.dat.bak
    // already there.
    if (replacing && ::renameat(folderFd.get(), WinningListFileName, folderFd.get(), BackupListFileName) != 0) {
        return giveUp(QStringLiteral("今の plovane.dat を plovane.dat.bak として残せません"), errno);
    }
    if (::renameat(folderFd.get(), temporaryName.constData(), folderFd.get(), WinningListFileName) != 0) {
        // errno is saved before the undo rename, which could overwrite it. When replacing, that
        // rename moves the backup back under plovane.dat.
        const int error = errno;
        if (replacing)
            ::renameat(folderFd.get(), BackupListFileName, folderFd.get(), WinningListFileName);
        return giveUp(QStringLiteral("新しい plovane.dat を置けません"), error);
    }
    // The renames reach the disk with the folder.
    ::fsync(folderFd.get());

    // `written` is dereferenced without a check and is filled only on success.
    written->listPath = pathIn(folder, WinningListFileName);
    written->backupPath = replacing ? pathIn(folder, BackupListFileName) : QString();
    return std::nullopt;
}
