#pragma once

#include <QString>

// Why the winning list could not be loaded; the program cannot start then.
struct LoadError {
    enum class Kind { FileNotFound, Unreadable, EmptyFile, TooManyEntries, GroupMarkPosition };

    Kind kind;
    QString message;  // Japanese, for the user: names the file, its folder and the fault
};

// The kind as a short stable word: "file-not-found", "unreadable", "empty-file",
// "too-many-entries", "group-mark-position".
QString LoadErrorKindName(LoadError::Kind kind);
