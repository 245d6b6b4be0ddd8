// SPDX-License-Identifier: MIT
#include "winlist/error_text.h"

#include <cerrno>

QString systemErrorText(int errorNumber)
{
    // EACCES and EPERM share one text, as do ENOSPC and EDQUOT; any value not listed falls back to
    // the text qt_error_string gives for it.
    switch (errorNumber) {
    case EACCES:
    case EPERM: return QStringLiteral("権限がありません");
    case ENOENT: return QStringLiteral("見つかりません");
    case ENOTDIR: return QStringLiteral("フォルダではありません");
    case EISDIR: return QStringLiteral("フォルダです");
    case EBADF: return QStringLiteral("閉じられています");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ディスクに空きがありません");
    case EIO: return QStringLiteral("入出力エラーです");
    case ELOOP: return QStringLiteral("リンクが循環しています");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます");
    case EPIPE: return QStringLiteral("パイプの読み手がいません");
    default: return qt_error_string(errorNumber);
    }
}
