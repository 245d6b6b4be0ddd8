// SPDX-License-Identifier: MIT
#include "cli/input_lines.h"

#include <QByteArray>

#include <cerrno>

std::optional<QString> InputLines::next()
{
    QByteArray line;
    bool anyByte = false;
    for (int c; (c = getc_unlocked(stream_)) != EOF;) {
        // An LF right after a CR is skipped, so CR LF ends a single line, not a line and then an
        // empty one.
        const bool lfOfCrLf = afterCr_ && c == '\n';
        afterCr_ = c == '\r';
        if (lfOfCrLf)
            continue;
        if (c == '\n' || c == '\r')
            return QString::fromUtf8(line);
        anyByte = true;
        // Bytes past the kept length are still read, so the next line starts at the right place,
        // but they are dropped.
        if (line.size() < keptBytes_)
            line += char(c);
    }
    if (std::ferror(stream_))
        error_ = errno != 0 ? errno : EIO;
    // With no byte after the last line end the stream is simply over, so no extra empty line is
    // returned.
    if (!anyByte || error_ != 0)
        return std::nullopt;
    return QString::fromUtf8(line);
}
