/*
 * Builds list files for the loader tests: cp932 and cp932Lines turn text into code page 932 bytes
 * with CR LF line ends, ListFolder writes those bytes as plovane.dat in a temporary folder, and
 * LoadList runs LoadWinningList on that folder.
 */
#include "tests/list_fixture.h"

#include "winlist/winning_list_loader.h"

#include <QFile>
#include <QStringEncoder>

QByteArray cp932(const QString &text)
{
    QStringEncoder encoder("windows-932");
    QByteArray bytes = encoder.encode(text);
    // A line that code page 932 cannot hold stops the test run, so a fixture never carries
    // replacement bytes.
    if (encoder.hasError())
        qFatal("fixture text has no code page 932 form");
    return bytes;
}

QByteArray cp932Lines(const QStringList &lines)
{
    QByteArray bytes;
    // Every line, the last one too, ends with CR LF.
    for (const QString &line : lines)
        bytes += cp932(line) + "\r\n";
    return bytes;
}

ListFolder::ListFolder(const QByteArray &listBytes)
{
    QFile file(dir_.filePath(QStringLiteral("plovane.dat")));
    if (!file.open(QIODevice::WriteOnly) || file.write(listBytes) != listBytes.size())
        qFatal("cannot write the fixture list");
}

QStringList EntriesOf(const CheckState &state)
{
    // Entries is read from index 1, so with TousenSu 3 this copies Entries[1], [2] and [3].
    return QStringList(state.Entries.begin() + 1, state.Entries.begin() + 1 + state.TousenSu);
}

QStringList CandidatesOf(const CheckState &state)
{
    return QStringList(state.Candidates.begin() + 1, state.Candidates.begin() + 1 + state.CandidateCount);
}

LoadedList LoadList(const QByteArray &listBytes)
{
    // The folder is removed when LoadList returns, after the loader has read it.
    const ListFolder folder(listBytes);
    LoadedList loaded;
    loaded.error = LoadWinningList(QFile::encodeName(folder.path()), loaded.state, loaded.view);
    return loaded;
}
