// SPDX-License-Identifier: MIT
#include "ui/winning_tickets_window.h"

#include "check/prize_amount.h"
#include "check/session_record.h"
#include "check/winning_tickets_csv.h"
#include "ui/japanese_fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the table, in the order of the labels from winningTicketsHeader(); fillTable
// places each cell by these, so the two orders must stay in step.
enum Column { NumberColumn, TypedColumn, PrizeColumn, AmountColumn, TimeColumn };

// A read-only cell that is enabled and selectable but has no editable flag, so its row can be
// selected and nothing in it changed; left-aligned unless told otherwise.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The count of winning tickets is of tickets, not of table rows: a ticket that won two prizes
// counts once here but gives two rows below. The second line appears only when some prize has no
// amount, since those prizes are left out of the total.
QString summaryText(const SessionRecord &record)
{
    QString text = QStringLiteral("入力した券 %1枚　当せん %2枚　合計 %3円")
                       .arg(record.ticketsStarted())
                       .arg(record.winningTickets().size())
                       .arg(yenText(record.totalYen()));
    if (record.prizesWithoutAmount() > 0)
        text += QStringLiteral("\n賞の名前に金額のない当せん %1件は合計に入っていません。")
                    .arg(record.prizesWithoutAmount());
    return text;
}

}  // namespace

// The widgets are built in the initializer list so that the public pointers can be const; the
// table starts with no rows and one column per header label.
WinningTicketsWindow::WinningTicketsWindow(const SessionRecord &record, QWidget *parent)
    : QDialog(parent),
      summary(new QLabel(summaryText(record))),
      table(new QTableWidget(0, int(winningTicketsHeader().size()))),
      copyButton(new QPushButton(QStringLiteral("コピー"))),
      saveButton(new QPushButton(QStringLiteral("CSVで保存..."))),
      closeButton(new QPushButton(QStringLiteral("閉じる"))),
      note(new QLabel),
      record_(record)
{
    setObjectName(QStringLiteral("WinningTicketsWindow"));
    // Its controls in the system's face take their Japanese from the Gothic
    // face the main window has loaded.
    setFont(withGothicFallback(font()));
    setWindowTitle(QStringLiteral("当せんした券"));
    setAccessibleDescription(QStringLiteral("この起動で当せんした券の一覧"));
    resize(560, 360);

    summary->setObjectName(QStringLiteral("summary"));
    summary->setTextFormat(Qt::PlainText);
    table->setObjectName(QStringLiteral("table"));
    table->setAccessibleName(QStringLiteral("当せんした券の一覧"));
    table->setHorizontalHeaderLabels(winningTicketsHeader());
    table->verticalHeader()->hide();
    // No editing and whole-row selection, because the table only shows the record.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    note->setObjectName(QStringLiteral("note"));
    note->setTextFormat(Qt::PlainText);
    // Filled before the buttons are set up, since whether copy and save are enabled depends on the
    // row count it leaves.
    fillTable();

    // With no prize won there is nothing to copy or save, so both buttons stay disabled; 閉じる is
    // the default button, taking Enter.
    const bool anyWon = table->rowCount() > 0;
    copyButton->setEnabled(anyWon);
    saveButton->setEnabled(anyWon);
    closeButton->setDefault(true);
    connect(copyButton, &QPushButton::clicked, this, &WinningTicketsWindow::copyRows);
    connect(saveButton, &QPushButton::clicked, this, &WinningTicketsWindow::chooseFileAndSave);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(table);
    layout->addWidget(note);
    layout->addLayout(buttons);
}

// One row per prize, appended in the record's order of tickets and then of each ticket's prizes,
// so the newest ends up last; rows of one ticket repeat its number and typed entry.
void WinningTicketsWindow::fillTable()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (const WinningTicket &ticket : record_.winningTickets()) {
        for (const WonPrize &prize : ticket.prizes) {
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, NumberColumn, cell(QString::number(ticket.number), right));
            table->setItem(row, TypedColumn, cell(ticket.typed, right));
            table->setItem(row, PrizeColumn, cell(prize.name));
            // The amount cell is filled only when the prize has an amount, for example
            // yenText(300) followed by 円; a prize without one leaves the cell empty.
            table->setItem(row, AmountColumn,
                           cell(prize.yen ? yenText(*prize.yen) + u'円' : QString(), right));
            table->setItem(row, TimeColumn, cell(prize.time.toString(QStringLiteral("HH:mm:ss"))));
        }
    }
    // Every column is first sized to its contents, and then the prize column alone stretches to
    // take whatever width is left.
    table->resizeColumnsToContents();
    // A prize's name may be long (七等300円, お年玉切手シート): its column takes the room.
    table->horizontalHeader()->setSectionResizeMode(PrizeColumn, QHeaderView::Stretch);
    table->scrollToBottom();
}

void WinningTicketsWindow::copyRows()
{
    // The clipboard text is built from the record, not from the table's cells; the note reports
    // the table's row count, which is one per prize.
    QApplication::clipboard()->setText(winningTicketsTsv(record_));
    note->setText(QStringLiteral("%1行をタブ区切りでコピーしました。").arg(table->rowCount()));
}

void WinningTicketsWindow::chooseFileAndSave()
{
    // The suggested name carries today's date in ISO form (YYYY-MM-DD) and is proposed in the
    // current folder.
    const QString name = QStringLiteral("当せんした券_%1.csv").arg(QDate::currentDate().toString(Qt::ISODate));
    QFileDialog dialog(this, QStringLiteral("CSVで保存"), QDir::current().filePath(name),
                       QStringLiteral("CSV ファイル (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Cancelling, or an empty selection, saves nothing and leaves the note as it was.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        saveCsv(dialog.selectedFiles().constFirst());
}

// Written whole to a temporary file beside the target, then renamed over it:
// a failure leaves whatever was there as it was.
void WinningTicketsWindow::saveCsv(const QString &path)
{
    const QByteArray bytes = winningTicketsCsv(record_);
    QSaveFile file(path);
    QString why;
    // A folder at the path is caught first, so the message gives a plain reason instead of
    // whatever opening it would report. A short write also counts as failure, and without commit
    // QSaveFile discards its temporary file.
    if (QFileInfo(path).isDir())
        why = QStringLiteral("同じ名前のフォルダがあります");
    else if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        why = file.errorString();
    if (why.isEmpty()) {
        note->setText(QStringLiteral("「%1」に保存しました。").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // Cleared so that the note no longer reports an earlier copy or save.
    note->setText(QString());
    QMessageBox box(QMessageBox::Warning, QStringLiteral("CSVで保存"),
                    QStringLiteral("当せんした券を「%1」に保存できません（%2）。\n"
                                   "当せんした券の記録はそのままです。別の名前か別のフォルダに保存して下さい。")
                        .arg(QDir::toNativeSeparators(path), why),
                    QMessageBox::Ok, this);
    // Plain text, so the path and reason are shown exactly as written.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
