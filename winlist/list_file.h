// SPDX-License-Identifier: MIT
#pragma once

#include "winlist/load_error.h"

#include <QByteArray>

#include <optional>

// Thirty entries take under 2 KB: a larger file is no winning list (a log, an
// image, a link to a device) and is refused before it can fill the memory.
inline constexpr qsizetype MaxListFileSize = 64 * 1024;

// Reads `fd` to its end, but no more than MaxListFileSize bytes and one:
// more than the limit in `bytes` means the file is too large. The size a file
// reports is not trusted (files under /proc report 0, and a file may grow
// while it is read). Gives the errno value of a failed read, else 0.
int readUpToLimit(int fd, QByteArray &bytes);

// Reads "plovane.dat" in `folder` (the bytes of its path, "." for the working
// folder) into `bytes`. Never blocks: a FIFO or a device in the list's place
// is refused as soon as it is opened. Only a regular file, or a link to one,
// of at most MaxListFileSize bytes is read, and never more than one byte past
// that. On failure, returns why: a folder failure (see folderError),
// file-not-found, unreadable, not-a-file or too-large.
std::optional<LoadError> readListFile(const QByteArray &folder, QByteArray &bytes);
