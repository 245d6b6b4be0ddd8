// SPDX-License-Identifier: MIT
#pragma once

#include "results/imported_list.h"

#include <QByteArray>
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The paste window: the text of published results (a results page, a
// newspaper) pasted on the left, and on the right the winning list made of it
// as it will be written, updated as the text changes. The lines that cannot
// be read are marked in the text and told below it, with their numbers;
// 保存 waits until there are none. 保存 writes the list as plovane.dat in the
// folder given (writeWinningList), asking first when a list is there and
// naming the backup it will be kept as, then closes the window as accepted;
// a failed write is told and the window stays. キャンセル, Escape or closing
// the window writes nothing.
class PasteWindow : public QDialog {
    Q_OBJECT

public:
    // `folder`: the bytes of the folder's path, "." for the working folder.
    explicit PasteWindow(const QByteArray &folder, QWidget *parent = nullptr);

    QPlainTextEdit *const resultsBox;  // where the results are pasted
    QPlainTextEdit *const listBox;     // the list, read-only
    QPlainTextEdit *const messageBox;  // the errors, or what 保存 will do; read-only
    QPushButton *const saveButton;
    QPushButton *const cancelButton;

private:
    void showList();
    void markErrorLines();
    bool mayReplaceList();
    void save();

    QByteArray folder_;
    ImportedList list_;
};
