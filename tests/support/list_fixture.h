// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "check/check_state.h"
#include "cli/recording_view.h"
#include "winlist/load_error.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <optional>

// The bytes a Japanese Windows editor would save for `text`.
QByteArray cp932(const QString &text);

// `lines` joined and ended with CR LF, in code page 932.
QByteArray cp932Lines(const QStringList &lines);

// `lines` joined and ended with LF, in UTF-8, which holds characters code
// page 932 has no code for.
QByteArray utf8Lines(const QStringList &lines);

// `text` in UTF-16 of the byte order `encoding` (Utf16LE or Utf16BE), without
// a byte order mark: a piece to put after one.
QByteArray utf16(const QString &text, QStringEncoder::Encoding encoding);

// `text` as a Windows editor saves it in Unicode: the byte order mark, then
// UTF-16 of the byte order `encoding`.
QByteArray utf16WithMark(const QString &text, QStringEncoder::Encoding encoding);

// `lines` joined by CR LF, the last one without a line end, saved as
// utf16WithMark saves text.
QByteArray utf16Lines(const QStringList &lines, QStringEncoder::Encoding encoding);

// plovane.dat holding the title line, then one entry a line, in code page
// 932 with CR LF.
QByteArray listFile(const QStringList &entries, const QString &title = QStringLiteral("題名"));

// A character that shows nothing of its own or moves the text around it, and
// how the window and the messages show it instead.
struct InvisibleCharacter {
    const char *name;
    char32_t code;
    QString shown;  // ⟨U+202E⟩, or a control character's picture

    QString text() const { return QStringView(QChar::fromUcs4(code)).toString(); }
};

// One of each kind a list may hold: the direction embeddings, overrides,
// isolates and marks, the zero-width characters, U+FEFF inside a line, the
// soft hyphen, control characters, the line and paragraph separators, and a
// format character beyond U+FFFF.
extern const QList<InvisibleCharacter> InvisibleCharacters;

// A working folder of its own holding plovane.dat.
class ListFolder {
public:
    explicit ListFolder(const QByteArray &listBytes);
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A folder of its own whose name is not UTF-8 (当せん in code page 932, as a
// Windows archive unpacks it), holding plovane.dat. Qt's file classes cannot
// name it, so it is made and removed through the system's calls.
class ShiftJisFolder {
public:
    explicit ShiftJisFolder(const QByteArray &listBytes);
    ~ShiftJisFolder();
    ShiftJisFolder(const ShiftJisFolder &) = delete;
    ShiftJisFolder &operator=(const ShiftJisFolder &) = delete;

    QByteArray path() const { return path_; }
    // A shell word that gives the path's bytes, for an argument that Qt
    // cannot pass: "$(printf '\057\164...')".
    QString shellWord() const;

private:
    QTemporaryDir parent_;
    QByteArray path_;
};

// The ways a hostile or unlucky user can spoil the folder of the list.
enum class Hostile {
    MissingFile,         // the folder holds no plovane.dat
    EmptyFile,           // plovane.dat is empty
    BlankLines,          // plovane.dat holds blank lines and commas only
    LinkToDevZero,       // plovane.dat is a link to /dev/zero
    Fifo,                // plovane.dat is a FIFO that no one writes to
    TooLarge,            // plovane.dat holds 65 KiB
    Folder,              // plovane.dat is a folder
    UnreadableFile,      // plovane.dat may not be read
    UnsearchableFolder,  // the folder may be read but not entered
    MissingFolder,       // the folder does not exist
    FileAsFolder,        // the folder is a file
};

// A folder spoilt the given way, made at test time.
class HostileFolder {
public:
    explicit HostileFolder(Hostile hostile);
    ~HostileFolder();
    HostileFolder(const HostileFolder &) = delete;
    HostileFolder &operator=(const HostileFolder &) = delete;

    QString path() const { return path_; }
    // Whether the spoiling relies on permissions, which do not stop root.
    static bool needsPermissions(Hostile hostile);

private:
    QTemporaryDir parent_;
    QString path_;
};

// A list loaded into a fresh state, with the operations the loader made.
struct LoadedList {
    CheckState state;
    RecordingView view;
    std::optional<LoadError> error;
};

LoadedList loadList(const QByteArray &listBytes);

// listFile(entries) loaded, with nothing recorded yet; ends the test program
// when it does not load.
LoadedList loadEntries(const QStringList &entries);

// Entries(1..TousenSu) and Candidates(1..CandidateCount) as lists.
QStringList entriesOf(const CheckState &state);
QStringList candidatesOf(const CheckState &state);
