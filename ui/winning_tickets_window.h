// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class SessionRecord;

// The session's winning tickets: a table with a row for each prize won,
// newest last (枚目, 入力, 賞, 金額, 時刻), the tickets started, the tickets
// won and the total of the amounts, with prizes whose names carry no amount
// counted apart. コピー puts the rows on the clipboard as tab-separated
// text; CSVで保存... asks for a file and writes the rows there as CSV, by a
// temporary file renamed into place; a failure is told in a message box and
// the record stays as it is. The window shows the record as it stands when
// it opens; the record must outlive it.
class WinningTicketsWindow : public QDialog {
    Q_OBJECT

public:
    WinningTicketsWindow(const SessionRecord &record, QWidget *parent = nullptr);

    QLabel *const summary;
    QTableWidget *const table;
    QPushButton *const copyButton;
    QPushButton *const saveButton;
    QPushButton *const closeButton;
    QLabel *const note;  // what the last copy or save did

private:
    void fillTable();
    void copyRows();
    void chooseFileAndSave();
    void saveCsv(const QString &path);

    const SessionRecord &record_;
};
