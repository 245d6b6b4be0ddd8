// SPDX-License-Identifier: MIT
#include "winlist/load_error.h"

QString loadErrorKindName(LoadError::Kind kind)
{
    // Each of the ten kinds maps to its own word; a new kind needs a case here, or control reaches
    // the unreachable mark below.
    switch (kind) {
    case LoadError::Kind::FolderNotFound: return QStringLiteral("folder-not-found");
    case LoadError::Kind::NotAFolder: return QStringLiteral("not-a-folder");
    case LoadError::Kind::FolderUnreadable: return QStringLiteral("folder-unreadable");
    case LoadError::Kind::FileNotFound: return QStringLiteral("file-not-found");
    case LoadError::Kind::Unreadable: return QStringLiteral("unreadable");
    case LoadError::Kind::NotAFile: return QStringLiteral("not-a-file");
    case LoadError::Kind::TooLarge: return QStringLiteral("too-large");
    case LoadError::Kind::EmptyFile: return QStringLiteral("empty-file");
    case LoadError::Kind::TooManyEntries: return QStringLiteral("too-many-entries");
    case LoadError::Kind::GroupMarkPosition: return QStringLiteral("group-mark-position");
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer; the
    // empty return covers builds where Q_UNREACHABLE does nothing.
    Q_UNREACHABLE();
    return {};
}
