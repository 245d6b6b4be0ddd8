// SPDX-License-Identifier: MIT
#include "winlist/list_folder.h"

#include "check/escaped_text.h"
#include "winlist/error_text.h"

#include <QDir>

#include <cerrno>

#include <unistd.h>

QString folderLine(const QByteArray &folder)
{
    // An empty name would read as the working folder's path.
    if (folder.isEmpty())
        return QStringLiteral("\nフォルダ: （名前が空です）");
    // The bytes are read as UTF-8, made absolute against the working folder and cleaned of "." and
    // ".." parts, then escaped, so "." shows the working folder's full path on this one line.
    return QStringLiteral("\nフォルダ: %1").arg(escapedText(QDir::cleanPath(QDir(QString::fromUtf8(folder)).absolutePath())));
}

LoadError folderError(const QByteArray &folder, int errorNumber)
{
    // Only ENOENT and ENOTDIR get kinds of their own; every other errno value, EACCES included, is
    // reported as unreadable.
    switch (errorNumber) {
    case ENOENT:
        return {LoadError::Kind::FolderNotFound,
                QStringLiteral("当せん番号のファイル「plovane.dat」を読むフォルダが見つかりません。"
                               "\nフォルダの名前を確かめて下さい。")
                    + folderLine(folder)};
    case ENOTDIR:
        return {LoadError::Kind::NotAFolder,
                QStringLiteral("当せん番号のファイル「plovane.dat」を読むフォルダとして、フォルダでないものが指定されています。"
                               "\nplovane.dat を置いたフォルダを指定して下さい。")
                    + folderLine(folder)};
    default:
        return {LoadError::Kind::FolderUnreadable,
                QStringLiteral("当せん番号のファイル「plovane.dat」を読むフォルダを開けません（%1）。")
                        .arg(errorNumber == EACCES ? QStringLiteral("フォルダに入る権限がありません")
                                                   : systemErrorText(errorNumber))
                    + folderLine(folder)};
    }
}

std::optional<LoadError> enterListFolder(const QByteArray &folder)
{
    // chdir takes the raw bytes, so a name in any encoding is found as the system stores it; errno
    // is read as the argument, before folderError can change it.
    if (::chdir(folder.constData()) != 0)
        return folderError(folder, errno);
    return std::nullopt;
}
