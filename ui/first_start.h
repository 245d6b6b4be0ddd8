// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The box shown at start-up when plovane.dat is missing from the working
// folder: the loader's `message` and four choices.
// - 終了, the default and the Escape button: gives false, to end the program.
// - 当せん番号を貼り付ける...: the paste window (PasteWindow), writing into
//   the working folder; cancelling it comes back to this box.
// - 見本を使う: copies the sample list and sounds (copySampleFiles), never
//   replacing a file.
// - フォルダを選ぶ...: a folder dialog; the folder chosen becomes the working
//   folder, as with --dir.
// Gives true once one of the last three has put a list in place or changed
// the folder, for the list to be loaded again; what cannot be done is told in
// a message box, and the box comes back.
bool offerFirstStart(const QString &message);
