// SPDX-License-Identifier: MIT
#include "tests/support/files.h"
#include "tests/support/list_fixture.h"
#include "tests/support/ui/modal_closer.h"
#include "tests/support/ui/modal_script.h"
#include "ui/draggable_label.h"
#include "ui/elided_label.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/input_box.h"
#include "ui/paste_window.h"
#include "ui/winning_tickets_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace {

// This list goes on disk at the start of most tests; its first line is the title that Label5
// shows.
const QStringList OldList{QStringLiteral("第1回 当せん番号"), QStringLiteral("一等 45組123456"), QStringLiteral("七等 6")};

// The announcement as pasted: tab-separated columns, the group and the number split by a space,
// and the number ending in 番.
const QString Results = QStringLiteral(
    "2025年・年末ジャンボ宝くじ（第1234回全国自治宝くじ）\n"
    "1等\t7億円\t165組 186859番\n"
    "1等の前後賞\t1億5,000万円\t1等の前後の番号\n"
    "1等の組違い賞\t10万円\t1等の組違い同番号\n"
    "2等\t1,000万円\t組下1ケタ4組 133153番\n");

// The list built from Results. Amounts lose their commas. The 前後賞 line becomes the numbers one
// below and one above, 186858 and 186860. The 組違い line keeps only the number. 組下1ケタ4組 becomes
// group 4.
const QStringList ResultsList{
    QStringLiteral("第1234回 年末ジャンボ宝くじ"), QStringLiteral("一等7億円 165組186859"),
    QStringLiteral("前後1億5000万円 165組186858"), QStringLiteral("前後1億5000万円 165組186860"),
    QStringLiteral("組違10万円 186859"),           QStringLiteral("二等1000万円 4組133153"),
};

// Pastes `text` into the paste window's box as a user would, with Ctrl+V.
void paste(QWidget *modal, const QString &text)
{
    auto *window = qobject_cast<PasteWindow *>(modal);
    QApplication::clipboard()->setText(text);
    // Focus goes to resultsBox first so that the Ctrl+V key event reaches it and pastes the
    // clipboard.
    window->resultsBox->setFocus();
    QTest::keyClick(window->resultsBox, Qt::Key_V, Qt::ControlModifier);
}

void click(QWidget *messageBox, const QString &text)
{
    // This does nothing when the box has no button with that text.
    if (QAbstractButton *button = buttonOf(messageBox, text))
        button->click();
}

// Types a ticket into the main window, from its last digit, with the prize
// dialogs closed as they open; the prizes shown.
QStringList prizesShown(Form1 &form, const QString &ticket)
{
    // The closer records each modal as class name and title in parentheses. For "Form2(一等7億円)",
    // mid(6, 12 - 7) strips "Form2(" and ")" and leaves the five characters of the prize.
    const ModalCloser closer;
    QString digits = ticket;
    digits.remove(u'組');
    // For example, "165組186859" becomes "165186859" and is typed as "958681561".
    std::reverse(digits.begin(), digits.end());
    QTest::keyClicks(form.Text1, digits);
    QStringList prizes;
    for (const QString &modal : closer.seen()) {
        if (modal.startsWith(QStringLiteral("Form2(")))
            prizes << modal.mid(6, modal.size() - 7);
    }
    return prizes;
}

}  // namespace

class PasteWindowTest : public QObject {
    Q_OBJECT

private:
    void openOn(const QByteArray &listBytes);

    // The working folder at start; cleanup goes back to it before the temporary folder is removed.
    QString startFolder_;
    std::unique_ptr<QTemporaryDir> folder_;
    // This is handed to every Form1 and cleared after each test.
    RecordingView sounds_;
    std::unique_ptr<Form1> form_;

private slots:
    void initTestCase();
    void cleanup();

    void menuOffersTheImport();
    void importedListIsCheckedAtOnce();
    void sessionGoesOnAcrossAnImport();
    void showsTheListAndMarksWhatCannotBeRead_data();
    void showsTheListAndMarksWhatCannotBeRead();
    void cancellingChangesNothing_data();
    void cancellingChangesNothing();
    void failedWriteIsToldAndTheOldListStays();
    void firstStartPastesTheResults();
    void firstStartComesBackAfterCancel();
    void firstStartUsesTheSamplesWithoutReplacingAFile();
    void firstStartChoosesAnotherFolder();
};

void PasteWindowTest::initTestCase()
{
    startFolder_ = QDir::currentPath();
}

void PasteWindowTest::cleanup()
{
    // The window goes first. The current folder is then moved off the temporary one before that
    // folder is deleted.
    form_.reset();
    QDir::setCurrent(startFolder_);
    folder_.reset();
    sounds_.clear();
}

// Starts the main window as the program does, in a folder of its own that
// holds `listBytes` as plovane.dat, or no list when they are empty.
void PasteWindowTest::openOn(const QByteArray &listBytes)
{
    folder_ = std::make_unique<QTemporaryDir>();
    // Form1 works on the current folder, so plovane.dat written here is the list it loads.
    QDir::setCurrent(folder_->path());
    if (!listBytes.isEmpty())
        writeFile(QStringLiteral("plovane.dat"), listBytes);
    // Form_Load is left to each test, which first sets up a script when the first-start dialogs
    // will open.
    form_ = std::make_unique<Form1>(sounds_);
}

void PasteWindowTest::menuOffersTheImport()
{
    openOn(cp932Lines(OldList));
    QVERIFY(form_->Form_Load());

    QStringList items;
    for (const QAction *action : form_->File0->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());

    // Separators appear as "-", so the check also fixes where the separator sits.
    QCOMPARE(items, QStringList({"当せん番号の取り込み(&I)...", "当せんした券(&W)...", "-", "終了(&E)"}));
}

// 保存 asks before replacing the list, naming the backup, writes it, and the
// main window checks on the new list at once.
void PasteWindowTest::importedListIsCheckedAtOnce()
{
    openOn(cp932Lines(OldList));
    QVERIFY(form_->Form_Load());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // These digits are typed before the import; Text1 must be empty afterwards.
    QTest::keyClicks(form_->Text1, QStringLiteral("65"));
    QString listShown;
    QString question;
    // The script answers modals in the order given and records each one's class and title in
    // seen(); stop() hands later modals, such as prize dialogs, back to the closer.
    ModalScript script;
    script.then(QStringLiteral("PasteWindow"), [&](QWidget *modal) {
        paste(modal, Results);
        // The list is read while the window is still open, before 保存 closes it.
        listShown = qobject_cast<PasteWindow *>(modal)->listBox->toPlainText();
        qobject_cast<PasteWindow *>(modal)->saveButton->click();
    });
    script.then(QStringLiteral("QMessageBox"), [&](QWidget *modal) {
        question = qobject_cast<QMessageBox *>(modal)->text();
        click(modal, QStringLiteral("置き換える"));
    });

    // trigger returns only after the modal chain ends, so the checks below see its result.
    form_->importAction->trigger();

    QVERIFY(script.finished());
    QCOMPARE(script.seen(), QStringList({"PasteWindow(当せん番号の取り込み)", "QMessageBox(plovane.dat の置き換え)"}));
    QCOMPARE(listShown, ResultsList.join(u'\n') + u'\n');
    QVERIFY2(question.contains(QStringLiteral("今の plovane.dat は plovane.dat.bak として残します")), qPrintable(question));
    // The new list is written in code page 932, and the old file is kept byte for byte as the
    // backup.
    QCOMPARE(fileBytes(QStringLiteral("plovane.dat")), cp932Lines(ResultsList));
    QCOMPARE(fileBytes(QStringLiteral("plovane.dat.bak")), cp932Lines(OldList));
    QCOMPARE(form_->Label5->text(), ResultsList.first());
    QCOMPARE(form_->Text2->toPlainText(), ResultsList.mid(1).join(u'\n') + u'\n');
    QCOMPARE(form_->Text1->toPlainText(), QString());
    QCOMPARE(form_->Label4->text(), QStringLiteral("1"));
    script.stop();
    // Only the new list counts. Group 12 matches just the number, so it wins 組違. 186860 is a 前後
    // number. Group 104 ends in 4 for 二等. The old 一等 ticket wins nothing.
    QCOMPARE(prizesShown(*form_, QStringLiteral("165組186859")), QStringList{"一等7億円"});
    QCOMPARE(prizesShown(*form_, QStringLiteral("12組186859")), QStringList{"組違10万円"});
    QCOMPARE(prizesShown(*form_, QStringLiteral("165組186860")), QStringList{"前後1億5000万円"});
    QCOMPARE(prizesShown(*form_, QStringLiteral("104組133153")), QStringList{"二等1000万円"});
    QCOMPARE(prizesShown(*form_, QStringLiteral("45組123456")), QStringList{});
    // QTRY is used because focus comes back to Text1 later, through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), form_->Text1);
}

// An import in the middle of a ticket clears the marks of the old list; the
// winning tickets stay, and the tickets typed after it are numbered on, the
// amounts their imported names carry totalled.
void PasteWindowTest::sessionGoesOnAcrossAnImport()
{
    openOn(cp932Lines(OldList));
    QVERIFY(form_->Form_Load());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // 七等 waits for 一等 and is told at the 1; the next ticket stands at 一等.
    QCOMPARE(prizesShown(*form_, QStringLiteral("16")), QStringList{"七等"});
    QTest::keyClicks(form_->Text1, QStringLiteral("6"));
    // Events are processed so that the marks in Text2 follow the typed digit.
    QCoreApplication::processEvents();
    QCOMPARE(form_->Text2->extraSelections().size(), 1);
    ModalScript script;
    script.then(QStringLiteral("PasteWindow"), [&](QWidget *modal) {
        paste(modal, Results);
        qobject_cast<PasteWindow *>(modal)->saveButton->click();
    });
    script.then(QStringLiteral("QMessageBox"), [&](QWidget *modal) { click(modal, QStringLiteral("置き換える")); });

    form_->importAction->trigger();

    QVERIFY(script.finished());
    script.stop();
    // The import drops the marks made against the old list.
    QVERIFY(form_->Text2->extraSelections().isEmpty());
    QCOMPARE(prizesShown(*form_, QStringLiteral("12組186859")), QStringList{"組違10万円"});
    // Two winning tickets, 七等 and 組違10万円. Only the second has an amount, so the total is 0 +
    // 100,000.
    QCOMPARE(form_->sessionTotal->text(), QStringLiteral("当せん 2枚　合計 100,000円"));
    QTest::keyClicks(form_->Text1, QStringLiteral("9"));
    QCoreApplication::processEvents();
    // Text2 has no title line, so block 0 is the 一等 line. A last digit of 9 fits only the two
    // lines ending in 186859; the 前後 lines end in 8 and 0, and 二等 in 3.
    QList<int> markedBlocks;
    for (const QTextEdit::ExtraSelection &mark : form_->Text2->extraSelections())
        markedBlocks << form_->Text2->document()->findBlock(mark.cursor.selectionStart()).blockNumber();
    // 一等7億円 165組186859 and 組違10万円 186859.
    QCOMPARE(markedBlocks, QList<int>({0, 3}));

    form_->winningTicketsAction->trigger();
    auto *window = form_->findChild<WinningTicketsWindow *>();
    QVERIFY(window);
    QStringList rows;
    // Column 0 is the ticket number and column 2 the prize. Numbering runs on across the import,
    // so the ticket typed after it is 3.
    for (int row = 0; row < window->table->rowCount(); ++row)
        rows << window->table->item(row, 0)->text() + u'|' + window->table->item(row, 2)->text();
    QCOMPARE(rows, QStringList({"1|七等", "3|組違10万円"}));
    window->closeButton->click();
}

void PasteWindowTest::showsTheListAndMarksWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("markedLines");
    QTest::addColumn<bool>("saves");

    QTest::newRow("nothing pasted yet")
        << "" << "" << "左の枠に当せん番号の発表を貼り付けると、右の枠に plovane.dat の一覧ができます。" << QList<int>{}
        << false;
    QTest::newRow("results that read")
        << Results << ResultsList.join(u'\n') + u'\n' << "当せん番号 5 件。「保存」で plovane.dat に書きます。"
        << QList<int>{} << true;
    QTest::newRow("two lines that cannot be read, marked")
        << "第1回\n1等 7億円 165組 186859番\n5等 1万円 下3ケタ 97番\n6等 3,000円 下2ケタ 45番\n1等の組違い賞 1等の組違い同番号\n7等 300円 123\n"
        << "第1回\n一等7億円 165組186859\n組違 186859\n六等3000円 45\n"
        << "3行目: 「97番」は下3ケタの3桁の番号ではありません。\n6行目: 「123」の番号は6桁ではありません（3桁です）。"
        << QList<int>{3, 6} << false;
}

// The list is shown as it will be written, updated as the text changes; the
// lines that cannot be read are marked and told, and nothing can be saved.
void PasteWindowTest::showsTheListAndMarksWhatCannotBeRead()
{
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(QList<int>, markedLines);
    QFETCH(bool, saves);
    const QTemporaryDir folder;
    // The folder starts empty, so the last check proves that nothing is written before 保存.
    PasteWindow window(QFile::encodeName(folder.path()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    paste(&window, text);

    QCOMPARE(window.listBox->toPlainText(), list);
    QCOMPARE(window.messageBox->toPlainText(), message);
    QList<int> marked;
    for (const QTextEdit::ExtraSelection &mark : window.resultsBox->extraSelections())
        marked << mark.cursor.block().blockNumber() + 1;
    QCOMPARE(marked, markedLines);
    QCOMPARE(window.saveButton->isEnabled(), saves);
    QVERIFY(window.listBox->isReadOnly());
    QVERIFY(QDir(folder.path()).isEmpty());
}

void PasteWindowTest::cancellingChangesNothing_data()
{
    QTest::addColumn<bool>("atTheQuestion");

    QTest::newRow("キャンセル in the paste window") << false;
    QTest::newRow("キャンセル when asked to replace the list, then in the window") << true;
}

void PasteWindowTest::cancellingChangesNothing()
{
    QFETCH(bool, atTheQuestion);
    openOn(cp932Lines(OldList));
    QVERIFY(form_->Form_Load());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    ModalScript script;
    script.then(QStringLiteral("PasteWindow"), [&](QWidget *modal) {
        paste(modal, Results);
        auto *window = qobject_cast<PasteWindow *>(modal);
        (atTheQuestion ? window->saveButton : window->cancelButton)->click();
    });
    if (atTheQuestion) {
        script.then(QStringLiteral("QMessageBox"), [](QWidget *modal) { click(modal, QStringLiteral("キャンセル")); });
        // After キャンセル at the question the paste window comes back, and is then cancelled there.
        script.then(QStringLiteral("PasteWindow"),
                    [](QWidget *modal) { qobject_cast<PasteWindow *>(modal)->cancelButton->click(); });
    }

    form_->importAction->trigger();

    QVERIFY(script.finished());
    // The script found no modal it was not given.
    QVERIFY(script.seen().filter(QStringLiteral("unexpected")).isEmpty());
    // No backup and no other file is left beside the list.
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"plovane.dat"});
    QCOMPARE(fileBytes(QStringLiteral("plovane.dat")), cp932Lines(OldList));
    QCOMPARE(form_->Label5->text(), OldList.first());
    script.stop();
    // The old list still decides prizes: 一等 for the whole ticket and 七等 for its last digit, 6.
    QCOMPARE(prizesShown(*form_, QStringLiteral("45組123456")), QStringList({"一等", "七等"}));
}

// A folder where the backup goes stops the write, as root too.
void PasteWindowTest::failedWriteIsToldAndTheOldListStays()
{
    openOn(cp932Lines(OldList));
    // A non-empty folder named like the backup cannot be replaced by a file.
    QDir().mkpath(QStringLiteral("plovane.dat.bak/old"));
    QVERIFY(form_->Form_Load());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QString told;
    ModalScript script;
    script.then(QStringLiteral("PasteWindow"), [](QWidget *modal) {
        paste(modal, Results);
        qobject_cast<PasteWindow *>(modal)->saveButton->click();
    });
    script.then(QStringLiteral("QMessageBox"), [](QWidget *modal) { click(modal, QStringLiteral("置き換える")); });
    script.then(QStringLiteral("QMessageBox"), [&](QWidget *modal) {
        told = qobject_cast<QMessageBox *>(modal)->text();
        // Its first button closes the error box, after which the paste window returns and is
        // cancelled.
        qobject_cast<QMessageBox *>(modal)->buttons().constFirst()->click();
    });
    script.then(QStringLiteral("PasteWindow"),
                [](QWidget *modal) { qobject_cast<PasteWindow *>(modal)->cancelButton->click(); });

    form_->importAction->trigger();

    QVERIFY(script.finished());
    QCOMPARE(script.seen().last(), QStringLiteral("PasteWindow(当せん番号の取り込み)"));
    QVERIFY2(told.startsWith(QStringLiteral("plovane.dat を書き込めません。今の plovane.dat を plovane.dat.bak として"
                                            "残せません（フォルダです）。今の plovane.dat はそのままです。")),
             qPrintable(told));
    QCOMPARE(fileBytes(QStringLiteral("plovane.dat")), cp932Lines(OldList));
    QCOMPARE(form_->Label5->text(), OldList.first());
}

void PasteWindowTest::firstStartPastesTheResults()
{
    // With no list, Form_Load opens the missing-file box before anything else.
    openOn({});
    QString box;
    ModalScript script;
    script.then(QStringLiteral("QMessageBox"), [&](QWidget *modal) {
        box = qobject_cast<QMessageBox *>(modal)->text();
        click(modal, QStringLiteral("当せん番号を貼り付ける..."));
    });
    script.then(QStringLiteral("PasteWindow"), [](QWidget *modal) {
        paste(modal, Results);
        qobject_cast<PasteWindow *>(modal)->saveButton->click();
    });

    // Form_Load runs the whole modal chain and returns true once a list is loaded.
    QVERIFY(form_->Form_Load());

    QVERIFY(script.finished());
    QCOMPARE(script.seen(), QStringList({"QMessageBox(Tovelin)", "PasteWindow(当せん番号の取り込み)"}));
    QVERIFY2(box.startsWith(QStringLiteral("当せん番号のファイル「plovane.dat」が見つかりません。")), qPrintable(box));
    QVERIFY2(box.endsWith(QStringLiteral("plovane.dat のあるフォルダを選んで下さい。")), qPrintable(box));
    QCOMPARE(fileBytes(QStringLiteral("plovane.dat")), cp932Lines(ResultsList));
    script.stop();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(form_->Label5->text(), ResultsList.first());
    QCOMPARE(prizesShown(*form_, QStringLiteral("165組186859")), QStringList{"一等7億円"});
}

// Cancelling the paste window brings the box back; 終了 (also the default
// and the Escape button) ends with nothing written.
void PasteWindowTest::firstStartComesBackAfterCancel()
{
    openOn({});
    QString defaultButton;
    QString escapeButton;
    ModalScript script;
    script.then(QStringLiteral("QMessageBox"), [](QWidget *modal) { click(modal, QStringLiteral("当せん番号を貼り付ける...")); });
    // Escape cancels the paste window and brings the missing-file box back.
    script.then(QStringLiteral("PasteWindow"), [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    script.then(QStringLiteral("QMessageBox"), [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        defaultButton = box->defaultButton()->text();
        escapeButton = box->escapeButton()->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });

    // False means no list was loaded and the program ends.
    QVERIFY(!form_->Form_Load());

    QVERIFY(script.finished());
    QCOMPARE(script.seen(), QStringList({"QMessageBox(Tovelin)", "PasteWindow(当せん番号の取り込み)", "QMessageBox(Tovelin)"}));
    QCOMPARE(defaultButton, QStringLiteral("終了"));
    QCOMPARE(escapeButton, QStringLiteral("終了"));
    QVERIFY(QDir::current().isEmpty());
    QVERIFY(!form_->isVisible());
}

void PasteWindowTest::firstStartUsesTheSamplesWithoutReplacingAFile()
{
    openOn({});
    // A file of the user's own under a sample name must be left as it is.
    writeFile(QStringLiteral("pin.wav"), "my own pin");
    // A link to a missing file must be neither followed nor replaced.
    QFile::link(QStringLiteral("nowhere.wav"), QStringLiteral("chi.wav"));
    ModalScript script;
    script.then(QStringLiteral("QMessageBox"), [](QWidget *modal) { click(modal, QStringLiteral("見本を使う")); });

    QVERIFY(form_->Form_Load());

    QVERIFY(script.finished());
    QCOMPARE(script.seen(), QStringList{"QMessageBox(Tovelin)"});
    const QDir examples(qEnvironmentVariable("TOVELIN_EXAMPLES"));
    QCOMPARE(fileBytes(QStringLiteral("plovane.dat")), fileBytes(examples.filePath("plovane.dat")));
    QCOMPARE(fileBytes(QStringLiteral("ichitou.wav")), fileBytes(examples.filePath("ichitou.wav")));
    QCOMPARE(fileBytes(QStringLiteral("pin.wav")), QByteArray("my own pin"));
    QCOMPARE(QFileInfo(QStringLiteral("chi.wav")).symLinkTarget(), QDir::current().filePath("nowhere.wav"));
    // QDir::System takes in the broken link, so the count matches only when every sample name is
    // present once, the two kept files included.
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::System).size(), examples.entryList(QDir::Files).size());
}

void PasteWindowTest::firstStartChoosesAnotherFolder()
{
    openOn({});
    // A second folder that already holds the old list.
    const ListFolder other(cp932Lines(OldList));
    ModalScript script;
    script.then(QStringLiteral("QMessageBox"), [](QWidget *modal) { click(modal, QStringLiteral("フォルダを選ぶ...")); });
    script.then(QStringLiteral("QFileDialog"), [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        dialog->setDirectory(other.path());
        static_cast<QDialog *>(dialog)->accept();
    });

    QVERIFY(form_->Form_Load());

    QVERIFY(script.finished());
    QCOMPARE(script.seen(), QStringList({"QMessageBox(Tovelin)", "QFileDialog(plovane.dat のあるフォルダを選ぶ)"}));
    // The canonical path is used because the current path is resolved.
    QCOMPARE(QDir::currentPath(), QDir(other.path()).canonicalPath());
    QCOMPARE(form_->Label5->text(), OldList.first());
    // Nothing is written to the first folder.
    QVERIFY(QDir(folder_->path()).isEmpty());
}

QTEST_MAIN(PasteWindowTest)
#include "paste_window_test.moc"
