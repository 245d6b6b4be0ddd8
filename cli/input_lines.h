// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>
#include <optional>

// Reads a stream one line at a time, each decoded from UTF-8. A line ends at
// LF, CR LF or CR; the last may end at the end of the stream. Memory stays
// bounded whatever the input: of a line longer than `maxLength` characters
// only the first 4 * maxLength + 1 bytes are kept, which still decode to more
// than `maxLength` characters.
class InputLines {
public:
    InputLines(std::FILE *stream, qsizetype maxLength)
        : stream_(stream), keptBytes_(4 * maxLength + 1)  // a character takes at most four bytes
    {
    }

    // The next line, or nothing at the end of the stream or on a read error.
    std::optional<QString> next();
    // The errno value of the read error that ended the lines; 0 when they
    // ended at the end of the stream.
    int error() const { return error_; }

private:
    std::FILE *stream_;
    qsizetype keptBytes_;
    bool afterCr_ = false;
    int error_ = 0;
};
