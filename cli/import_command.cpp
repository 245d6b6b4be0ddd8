// SPDX-License-Identifier: MIT
#include "cli/import_command.h"

#include "check/escaped_text.h"
#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/usage.h"
#include "results/imported_list.h"
#include "results/list_writing.h"
#include "winlist/error_text.h"
#include "winlist/list_decoding.h"
#include "winlist/list_file.h"

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Messages use this name in place of a file's name when the results come from standard input.
const QString StandardInputName = QStringLiteral("標準入力");

// The text of FILE, or of standard input when `file` is empty; on failure,
// why, in Japanese. A results page's text takes a few kilobytes: the list
// file's limit is plenty.
std::optional<QString> readResults(const QByteArray &file, const QString &name, QByteArray &bytes)
{
    // An empty `file` means standard input; a named file is opened with O_CLOEXEC so that its
    // descriptor is not passed on to other programs this process might start.
    const int fd = file.isEmpty() ? STDIN_FILENO : ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    // A missing file gets its own message; any other failure to open quotes the system's error
    // text.
    if (fd < 0 && errno == ENOENT)
        return QStringLiteral("「%1」が見つかりません。").arg(name);
    if (fd < 0)
        return QStringLiteral("「%1」を開けません（%2）。").arg(name, systemErrorText(errno));
    const int error = readUpToLimit(fd, bytes);
    // Only a descriptor opened here is closed; standard input is left open.
    if (fd != STDIN_FILENO)
        ::close(fd);
    // A read error is reported before the size, so a failed read is never mistaken for a file that
    // is too large.
    if (error != 0)
        return QStringLiteral("「%1」を読めません（%2）。").arg(name, systemErrorText(error));
    // The limit is shown in KiB, rounded down by the integer division.
    if (bytes.size() > MaxListFileSize)
        return QStringLiteral("「%1」が大きすぎます（%2 KiB を超えています）。当せん番号の発表の部分だけにして下さい。")
            .arg(name, QString::number(MaxListFileSize / 1024));
    return std::nullopt;
}

void reportResultsErrors(const QString &name, const QList<ResultsError> &errors)
{
    for (const ResultsError &error : errors) {
        // A line number of 0 or less means the error belongs to no one line, so it is told as
        // "NAME: message" without the line part.
        if (error.line > 0)
            reportError(QStringLiteral("%1:%2: %3").arg(name, QString::number(error.line), error.message));
        else
            reportError(QStringLiteral("%1: %2").arg(name, error.message));
    }
}

ExitStatus writeList(const QByteArray &folder, const ImportedList &list)
{
    WrittenList written;
    if (const std::optional<QString> error = writeWinningList(folder, list.fileBytes(), &written)) {
        // The error text may span lines; joining them keeps each error on a single line of
        // standard error.
        reportError(QString(*error).replace(u'\n', u' '));
        return ExitStatus::WriteFailure;
    }
    // The success report goes to standard error, so with --write nothing at all is printed on
    // standard output; the path is escaped so that a control character in it cannot act on the
    // terminal.
    reportError(QStringLiteral("%1 に当せん番号を%2件書き込みました。")
                    .arg(escapedText(written.listPath))
                    .arg(list.entries.size()));
    // An empty backup path means no earlier list was kept, so there is nothing to name.
    if (!written.backupPath.isEmpty())
        reportError(QStringLiteral("前の一覧は %1 に残しました。").arg(escapedText(written.backupPath)));
    return ExitStatus::Done;
}

ExitStatus printList(const ImportedList &list)
{
    StandardOutput output;
    // The flush is what shows whether the text really got out; a failed write or flush becomes the
    // output failure status.
    if (output.write(list.text(QStringLiteral("\n")).toUtf8()) && output.flush())
        return ExitStatus::Done;
    return output.reportFailure();
}

}  // namespace

ExitStatus runImport(const QList<QByteArray> &arguments)
{
    const QCommandLineOption writeOption(QStringLiteral("write"), QStringLiteral("Write plovane.dat."));
    const QCommandLineOption titleOption(QStringLiteral("title"), QStringLiteral("The list's title."),
                                         QStringLiteral("TEXT"));
    // The --dir help text says the folder is written in, since import reads its input from FILE
    // rather than from that folder.
    CommandLine line({writeOption, titleOption}, QStringLiteral("Folder to write plovane.dat in."));
    if (const std::optional<ExitStatus> ended = line.parseCommand(arguments, ImportSynopsis))
        return *ended;
    const QList<QByteArray> files = line.positionalBytes();
    if (files.size() > 1)
        return reportUsageError(ImportSynopsis, QStringLiteral("import reads one file."));
    // Without --write the folder is never used, so a --dir given on its own is refused rather than
    // silently ignored.
    if (line.folderGiven() && !line.isSet(writeOption))
        return reportUsageError(ImportSynopsis, QStringLiteral("--dir names the folder to write in: give --write too."));
    // A title of only spaces is refused here because the trimmed value passed to importResults
    // would otherwise be empty.
    if (line.isSet(titleOption) && line.text(titleOption).trimmed().isEmpty())
        return reportUsageError(ImportSynopsis, QStringLiteral("--title needs a title."));

    // value(0) gives an empty array when no file was named, and readResults takes an empty name to
    // mean standard input.
    const QByteArray file = files.value(0);
    // Told in messages, where a control character in it must not act on the terminal.
    const QString name = file.isEmpty() ? StandardInputName : escapedText(QString::fromUtf8(file));
    QByteArray bytes;
    if (const std::optional<QString> error = readResults(file, name, bytes)) {
        reportError(*error);
        return ExitStatus::ResultsNotRead;
    }
    // Without --title the parser gives an empty text, so importResults receives an empty title.
    const ImportedList list = importResults(decodeWinningList(bytes), line.text(titleOption).trimmed());
    // A list with errors is neither written nor printed; every error is told, and the status is
    // InputProblems.
    if (!list.isWritable()) {
        reportResultsErrors(name, list.errors);
        return ExitStatus::InputProblems;
    }
    return line.isSet(writeOption) ? writeList(line.folder(), list) : printList(list);
}
