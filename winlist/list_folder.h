// SPDX-License-Identifier: MIT
#pragma once

#include "winlist/load_error.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A folder is named by the bytes the system knows it by, so that a name in any
// encoding (such as a Shift JIS name unpacked from a Windows archive) is
// found; "." is the working folder.

// The last line of every load failure: "フォルダ: " and the folder as the
// user reads it, its absolute path with every byte that is not UTF-8 shown as
// U+FFFD and its control characters escaped (escapedText: a line end as \n,
// ESC as \u001B), so that the name is shown on that one line and nothing in
// it acts on a terminal (an empty name is said to be empty); a line break
// before it.
QString folderLine(const QByteArray &folder);

// The failure for a folder that cannot be used, from the errno value that
// opening it gave: folder-not-found (ENOENT), not-a-folder (ENOTDIR),
// folder-unreadable (anything else, such as EACCES).
LoadError folderError(const QByteArray &folder, int errorNumber);

// Makes `folder` the working folder, where the list and the sounds are then
// found by their plain names. On failure, returns why; the working folder
// stays as it was.
std::optional<LoadError> enterListFolder(const QByteArray &folder);
