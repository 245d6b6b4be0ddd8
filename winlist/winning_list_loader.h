// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "winlist/list_decoding.h"
#include "winlist/list_fields.h"
#include "winlist/load_error.h"

#include <QByteArray>

#include <optional>

struct CheckState;
class CheckView;

inline constexpr char WinningListFileName[] = "plovane.dat";

// The main window's load event: reads "plovane.dat" in `folder` (the bytes
// of its path, "." for the working folder; see readListFile) once, shows its
// title through SetLabel5 and its entries, as read, through SetText2, and
// fills the check state: Entries and Candidates hold the entries with
// full-width spaces and digits read as half-width and the group mark 組
// dropped (一等　45組１２３４５６ is kept as 一等 45123456), and the check
// stands at its start. `state` must be fresh (zero and empty).
// On failure, returns why; the operations already made stay made.
// `fieldsRead`, when given, receives every field of the file, title first,
// with its line, and `decodingRead` how its bytes were read, once the file
// has been read (whether loading then succeeds or not); nothing is read twice.
std::optional<LoadError> loadWinningList(const QByteArray &folder, CheckState &state, CheckView &view,
                                         QList<ListField> *fieldsRead = nullptr,
                                         ListDecoding *decodingRead = nullptr);

// The same load from the bytes of a list file already read (at most
// MaxListFileSize of them); `folder` only names the folder in messages. Lets
// a list about to be written be tried first, exactly as it will be read.
std::optional<LoadError> loadWinningListBytes(const QByteArray &bytes, const QByteArray &folder, CheckState &state,
                                              CheckView &view, QList<ListField> *fieldsRead = nullptr,
                                              ListDecoding *decodingRead = nullptr);
