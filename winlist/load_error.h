// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Why the winning list could not be loaded; the program cannot start then.
struct LoadError {
    enum class Kind {
        FolderNotFound,
        NotAFolder,
        FolderUnreadable,
        FileNotFound,
        Unreadable,
        NotAFile,
        TooLarge,
        EmptyFile,
        TooManyEntries,
        GroupMarkPosition,
    };

    Kind kind;
    QString message;  // Japanese, for the user: names the file, its folder and the fault
};

// The kind as a short stable word: "folder-not-found", "not-a-folder",
// "folder-unreadable", "file-not-found", "unreadable", "not-a-file",
// "too-large", "empty-file", "too-many-entries", "group-mark-position".
QString loadErrorKindName(LoadError::Kind kind);
