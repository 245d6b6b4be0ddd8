// SPDX-License-Identifier: MIT
#include "ui/paste_window.h"

#include "results/list_writing.h"
#include "ui/japanese_fonts.h"
#include "ui/palette_colour.h"
#include "winlist/list_file.h"
#include "winlist/list_folder.h"
#include "winlist/winning_list_loader.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <sys/stat.h>

namespace {

// Background of each unreadable line in resultsBox, painted by markErrorLines across the whole
// width of the line.
const QColor ErrorLineColour(255, 214, 214);

// As much text as a results file may hold.
constexpr qsizetype MaxResultsLength = MaxListFileSize;

// The boxes show Japanese text and digits in one face, as the main window does.
QPlainTextEdit *textBox()
{
    // Made without a parent; the constructor's grid layout gives every box the dialog as parent.
    auto *box = new QPlainTextEdit;
    box->setFont(gothicFont(15, QFont::Normal));
    return box;
}

QPlainTextEdit *readOnlyBox(const QString &name)
{
    QPlainTextEdit *box = textBox();
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setAccessibleName(name);
    // The grey base tells the two read-only boxes apart from resultsBox, which keeps the palette's
    // own base.
    setPaletteColour(box, QPalette::Base, QColor(232, 232, 232));
    return box;
}

// The buddy ties the label's & shortcut (&R, &L) to its box, so Alt with that letter moves the
// focus there.
QLabel *labelFor(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The members are built in their declared order; folder_ is kept as given and only joined to the
// file name, in mayReplaceList and writeWinningList.
PasteWindow::PasteWindow(const QByteArray &folder, QWidget *parent)
    : QDialog(parent),
      resultsBox(textBox()),
      listBox(readOnlyBox(QStringLiteral("plovane.dat に書く一覧"))),
      messageBox(readOnlyBox(QStringLiteral("読めない行と保存の説明"))),
      saveButton(new QPushButton(QStringLiteral("保存"))),
      cancelButton(new QPushButton(QStringLiteral("キャンセル"))),
      folder_(folder)
{
    setObjectName(QStringLiteral("PasteWindow"));
    setWindowTitle(QStringLiteral("当せん番号の取り込み"));
    setAccessibleDescription(QStringLiteral("当せん番号の発表を貼り付けて、plovane.dat を作ります"));

    resultsBox->setObjectName(QStringLiteral("resultsBox"));
    resultsBox->setAccessibleName(QStringLiteral("当せん番号の発表"));
    resultsBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    resultsBox->setTabChangesFocus(true);
    resultsBox->setPlaceholderText(QStringLiteral("例:\n1等 7億円 165組 186859番\n1等の前後賞 1億5,000万円 1等の前後の番号\n"
                                                  "1等の組違い賞 10万円 1等の組違い同番号\n2等 1,000万円 組下1ケタ 4組 133153番"));
    listBox->setObjectName(QStringLiteral("listBox"));
    messageBox->setObjectName(QStringLiteral("messageBox"));
    messageBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Five lines of the box's own font: longer messages scroll, and the two upper boxes take the
    // rest of the height.
    messageBox->setMaximumHeight(messageBox->fontMetrics().lineSpacing() * 5);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(saveButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancelButton, QDialogButtonBox::RejectRole);
    // With no default or auto-default button, Enter clicks neither button, so the list is written
    // only by 保存 itself.
    saveButton->setDefault(false);
    saveButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(labelFor(QStringLiteral("当せん番号の発表（ホームページや新聞の文字）を貼り付けて下さい(&R):"), resultsBox), 0, 0);
    layout->addWidget(labelFor(QStringLiteral("plovane.dat に書く一覧(&L):"), listBox), 0, 1);
    layout->addWidget(resultsBox, 1, 0);
    layout->addWidget(listBox, 1, 1);
    layout->addWidget(messageBox, 2, 0, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // Three parts to two: at the first width of 760, the pasted text gets about three fifths.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    resize(760, 480);

    // Every edit, typed or pasted, runs the whole import again, so the list, the messages and the
    // marks always follow the text.
    connect(resultsBox, &QPlainTextEdit::textChanged, this, &PasteWindow::showList);
    connect(saveButton, &QPushButton::clicked, this, &PasteWindow::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Run once on the empty box, so the window opens with the hint in messageBox and 保存 disabled.
    showList();
}

void PasteWindow::showList()
{
    const QString text = resultsBox->toPlainText();
    if (text.size() > MaxResultsLength) {
        list_ = ImportedList();
        list_.errors << ResultsError{0, QStringLiteral("貼り付けた文字が多すぎます（%1 文字まで）。当せん番号の発表の部分だけにして下さい。")
                                            .arg(MaxResultsLength)};
    } else {
        list_ = importResults(text);
    }
    // No entries leaves the list box empty rather than showing whatever list_.text gives for an
    // empty list.
    listBox->setPlainText(list_.entries.isEmpty() ? QString() : list_.text(QStringLiteral("\n")));
    QStringList messages;
    for (const ResultsError &error : list_.errors)
        messages << (error.line > 0 ? QStringLiteral("%1行目: %2").arg(error.line).arg(error.message) : error.message);
    // Blank text replaces every message with the hint, so errors of an empty import are never
    // shown.
    if (text.trimmed().isEmpty())
        messages = QStringList{QStringLiteral("左の枠に当せん番号の発表を貼り付けると、右の枠に plovane.dat の一覧ができます。")};
    else if (list_.isWritable())
        messages << QStringLiteral("当せん番号 %1 件。「保存」で plovane.dat に書きます。").arg(list_.entries.size());
    messageBox->setPlainText(messages.join(u'\n'));
    // Red text while the list cannot be written; otherwise the palette's own text colour.
    setPaletteColour(messageBox, QPalette::Text, list_.isWritable() ? palette().color(QPalette::Text) : QColor(176, 0, 0));
    // Blank text keeps 保存 disabled even when its list counts as writable.
    saveButton->setEnabled(list_.isWritable() && !text.trimmed().isEmpty());
    markErrorLines();
}

// The lines that cannot be read are marked in the pasted text.
void PasteWindow::markErrorLines()
{
    QList<QTextEdit::ExtraSelection> marks;
    for (const ResultsError &error : list_.errors) {
        const QTextBlock block = resultsBox->document()->findBlockByNumber(error.line - 1);
        if (error.line < 1 || !block.isValid())
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(ErrorLineColour);
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    // Replaces every earlier mark, so a line that now reads loses its colour.
    resultsBox->setExtraSelections(marks);
}

// Asks before a list already in the folder is replaced; true to go on.
bool PasteWindow::mayReplaceList()
{
    // The path is built from the bytes given, "./plovane.dat" for ".". Any failure of stat, not
    // only a missing file, counts as no list and lets the write go on.
    struct stat status;
    if (::stat((folder_ + '/' + WinningListFileName).constData(), &status) != 0)
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("plovane.dat の置き換え"),
                    QStringLiteral("plovane.dat はもうあります。新しい一覧で置き換えますか？\n"
                                   "今の plovane.dat は %1 として残します（前の %1 は消えます）。")
                            .arg(QLatin1StringView(BackupListFileName))
                        + folderLine(folder_),
                    QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton *replace = box.addButton(QStringLiteral("置き換える"), QMessageBox::AcceptRole);
    QPushButton *keep = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    // Enter chooses 置き換える and Escape キャンセル; only a click on 置き換える returns true.
    box.setDefaultButton(replace);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == replace;
}

void PasteWindow::save()
{
    // Nothing is written unless the list can be written and any list already there may be
    // replaced.
    if (!list_.isWritable() || !mayReplaceList())
        return;
    WrittenList written;
    // On failure the reason is shown as plain text and the window stays open with the pasted text,
    // so it can be changed or saved again.
    if (const std::optional<QString> error = writeWinningList(folder_, list_.fileBytes(), &written)) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("plovane.dat を書き込めません"), *error, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // Closes the window as accepted only after the list has been written.
    accept();
}
