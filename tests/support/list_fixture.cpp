// SPDX-License-Identifier: MIT
#include "tests/support/list_fixture.h"

#include "tests/support/files.h"

#include "winlist/list_file.h"
#include "winlist/winning_list_loader.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

QByteArray cp932(const QString &text)
{
    // A character with no code page 932 form ends the test program instead of being written as a
    // substitute.
    QStringEncoder encoder("windows-932");
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        qFatal("fixture text has no code page 932 form");
    return bytes;
}

QByteArray cp932Lines(const QStringList &lines)
{
    QByteArray bytes;
    // Every line, the last one too, ends with CRLF.
    for (const QString &line : lines)
        bytes += cp932(line) + "\r\n";
    return bytes;
}

QByteArray utf8Lines(const QStringList &lines)
{
    // LF endings here, with a final one included.
    return (lines.join(u'\n') + u'\n').toUtf8();
}

QByteArray utf16(const QString &text, QStringEncoder::Encoding encoding)
{
    return QStringEncoder(encoding).encode(text);
}

QByteArray utf16WithMark(const QString &text, QStringEncoder::Encoding encoding)
{
    return QStringEncoder(encoding, QStringEncoder::Flag::WriteBom).encode(text);
}

QByteArray utf16Lines(const QStringList &lines, QStringEncoder::Encoding encoding)
{
    // Lines are joined by CRLF with no line end after the last, and a byte order mark goes in
    // front.
    return utf16WithMark(lines.join(QStringLiteral("\r\n")), encoding);
}

QByteArray listFile(const QStringList &entries, const QString &title)
{
    return cp932Lines(QStringList{title} + entries);
}

// Each entry pairs a row name and a code point with the text given for it; U+0000, U+0007, U+001B
// and U+007F have a single symbol, the others ⟨U+…⟩ text. U+E0001 lies beyond 16 bits and takes
// two UTF-16 units in a QString.
const QList<InvisibleCharacter> InvisibleCharacters{
    {"U+202A left-to-right embedding", 0x202A, QStringLiteral("⟨U+202A⟩")},
    {"U+202B right-to-left embedding", 0x202B, QStringLiteral("⟨U+202B⟩")},
    {"U+202C pop directional formatting", 0x202C, QStringLiteral("⟨U+202C⟩")},
    {"U+202D left-to-right override", 0x202D, QStringLiteral("⟨U+202D⟩")},
    {"U+202E right-to-left override", 0x202E, QStringLiteral("⟨U+202E⟩")},
    {"U+2066 left-to-right isolate", 0x2066, QStringLiteral("⟨U+2066⟩")},
    {"U+2067 right-to-left isolate", 0x2067, QStringLiteral("⟨U+2067⟩")},
    {"U+2068 first strong isolate", 0x2068, QStringLiteral("⟨U+2068⟩")},
    {"U+2069 pop directional isolate", 0x2069, QStringLiteral("⟨U+2069⟩")},
    {"U+200E left-to-right mark", 0x200E, QStringLiteral("⟨U+200E⟩")},
    {"U+200F right-to-left mark", 0x200F, QStringLiteral("⟨U+200F⟩")},
    {"U+061C Arabic letter mark", 0x061C, QStringLiteral("⟨U+061C⟩")},
    {"U+FEFF inside a line", 0xFEFF, QStringLiteral("⟨U+FEFF⟩")},
    {"U+200B zero-width space", 0x200B, QStringLiteral("⟨U+200B⟩")},
    {"U+200C zero-width non-joiner", 0x200C, QStringLiteral("⟨U+200C⟩")},
    {"U+200D zero-width joiner", 0x200D, QStringLiteral("⟨U+200D⟩")},
    {"U+2060 word joiner", 0x2060, QStringLiteral("⟨U+2060⟩")},
    {"U+00AD soft hyphen", 0x00AD, QStringLiteral("⟨U+00AD⟩")},
    {"U+0000 NUL", 0x0000, QStringLiteral("\u2400")},
    {"U+0007 bell", 0x0007, QStringLiteral("\u2407")},
    {"U+001B escape", 0x001B, QStringLiteral("\u241B")},
    {"U+007F delete", 0x007F, QStringLiteral("\u2421")},
    {"U+0085 next line", 0x0085, QStringLiteral("⟨U+0085⟩")},
    {"U+2028 line separator", 0x2028, QStringLiteral("⟨U+2028⟩")},
    {"U+2029 paragraph separator", 0x2029, QStringLiteral("⟨U+2029⟩")},
    {"U+E0001 language tag", 0xE0001, QStringLiteral("⟨U+E0001⟩")},
};

// The folder name is the code page 932 bytes of its text, kept as bytes in path_, so it never
// passes through the local file name encoding.
ShiftJisFolder::ShiftJisFolder(const QByteArray &listBytes)
    : path_(QFile::encodeName(parent_.path()) + '/' + cp932(QStringLiteral("当せん")))
{
    const QByteArray listPath = path_ + "/plovane.dat";
    std::FILE *list = nullptr;
    // Raw mkdir and fopen on the byte path; if the folder cannot be made or the file cannot be
    // opened, the program ends.
    if (::mkdir(path_.constData(), 0700) != 0 || !(list = std::fopen(listPath.constData(), "wb")))
        qFatal("cannot make the Shift JIS folder");
    // A short write or a failed fclose each end the program.
    const bool written = std::fwrite(listBytes.constData(), 1, size_t(listBytes.size()), list) == size_t(listBytes.size());
    if (std::fclose(list) != 0 || !written)
        qFatal("cannot write the list in the Shift JIS folder");
}

ShiftJisFolder::~ShiftJisFolder()
{
    ::unlink((path_ + "/plovane.dat").constData());
    ::rmdir(path_.constData());
}

// Each byte of the path becomes a three-digit octal escape, for example '/' becomes \057; printf
// inside $( ) in double quotes rebuilds the exact bytes as one shell word. The uchar cast keeps
// bytes from 0x80 up from going negative.
QString ShiftJisFolder::shellWord() const
{
    QString escapes;
    for (char byte : path_)
        escapes += QStringLiteral("\\%1").arg(uchar(byte), 3, 8, QLatin1Char('0'));
    return QStringLiteral("\"$(printf '%1')\"").arg(escapes);
}

ListFolder::ListFolder(const QByteArray &listBytes)
{
    writeFile(dir_.filePath(QStringLiteral("plovane.dat")), listBytes);
}

// Lays out one broken setup at path_, a "list" entry in parent_, according to the kind asked for.
HostileFolder::HostileFolder(Hostile hostile) : path_(parent_.filePath(QStringLiteral("list")))
{
    const QString list = path_ + QStringLiteral("/plovane.dat");
    const QByteArray someList = cp932Lines({QStringLiteral("題名"), QStringLiteral("七等 6")});
    // MissingFolder leaves path_ absent.
    if (hostile == Hostile::MissingFolder)
        return;
    if (hostile == Hostile::FileAsFolder) {
        // A file stands where the folder is looked for.
        writeFile(path_, someList);
        return;
    }
    QDir().mkdir(path_);
    switch (hostile) {
    case Hostile::MissingFile:
        break;
    case Hostile::EmptyFile:
        writeFile(list, QByteArray());
        break;
    case Hostile::BlankLines:
        // Only CRLF line ends, spaces and one comma: a file with no title or entry in it.
        writeFile(list, "\r\n  \r\n,\r\n");
        break;
    case Hostile::LinkToDevZero:
        // A symbolic link to /dev/zero, which reads as endless zero bytes.
        QFile::link(QStringLiteral("/dev/zero"), list);
        break;
    // A named pipe; opening it for reading blocks until a writer appears.
    case Hostile::Fifo:
        ::mkfifo(QFile::encodeName(list).constData(), 0600);
        break;
    case Hostile::TooLarge:
        // A valid start padded with newlines to MaxListFileSize + 1024 bytes in all, 1024 over the
        // limit.
        writeFile(list, someList + QByteArray(MaxListFileSize + 1024 - someList.size(), '\n'));
        break;
    case Hostile::Folder:
        QDir().mkdir(list);
        break;
    case Hostile::UnreadableFile:
        writeFile(list, someList);
        // No permission bits at all, so the owner cannot read the file.
        QFile::setPermissions(list, {});
        break;
    case Hostile::UnsearchableFolder:
        writeFile(list, someList);
        // Read and write but no search bit on the folder, so the list inside cannot be reached.
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        break;
    // Already handled above; listed so the switch names every Hostile.
    case Hostile::MissingFolder:
    case Hostile::FileAsFolder:
        break;
    }
}

HostileFolder::~HostileFolder()
{
    // Permissions back, so that the folder can be removed.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// True for the two setups that rely on permission bits.
bool HostileFolder::needsPermissions(Hostile hostile)
{
    return hostile == Hostile::UnreadableFile || hostile == Hostile::UnsearchableFolder;
}

QStringList entriesOf(const CheckState &state)
{
    // Entries is used from index 1, and TousenSu counts the entries from there; index 0 is left
    // out.
    return QStringList(state.Entries.begin() + 1, state.Entries.begin() + 1 + state.TousenSu);
}

QStringList candidatesOf(const CheckState &state)
{
    // Same layout: Candidates from index 1, with CandidateCount of them.
    return QStringList(state.Candidates.begin() + 1, state.Candidates.begin() + 1 + state.CandidateCount);
}

LoadedList loadList(const QByteArray &listBytes)
{
    // The list folder lives only for this call, so the list must be loaded before it returns.
    const ListFolder folder(listBytes);
    LoadedList loaded;
    // The path goes to loadWinningList as bytes; a true error marks a list that failed to load.
    loaded.error = loadWinningList(QFile::encodeName(folder.path()), loaded.state, loaded.view);
    return loaded;
}

LoadedList loadEntries(const QStringList &entries)
{
    LoadedList list = loadList(listFile(entries));
    if (list.error)
        qFatal("fixture list does not load");
    // Cleared so the view holds nothing left over from loading.
    list.view.clear();
    return list;
}
