// SPDX-License-Identifier: MIT
// Takes the README's screenshots of the main window on the list in the
// working folder: after loading, in the middle of a ticket with the entries
// still agreeing marked, with the prize dialog open over it, the window of
// the session's winning tickets after a few more tickets, and the paste
// window with results pasted (closed without saving). Types as a user
// would, without sound, and grabs the screen, so it needs a real display
// (scripts/take-screenshots.sh runs it under Xvfb). Usage:
// tovelin-screenshots OUTPUT_FOLDER

#include "check/silent_view.h"
#include "tests/support/ui/modal_closer.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/input_box.h"
#include "ui/paste_window.h"
#include "ui/winning_tickets_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Keys of the sample list's 二等 64組131954, typed from its last digit: after
// "459" the check stands mid-ticket; the rest completes the ticket.
const QString MidTicketKeys = QStringLiteral("459");
const QString RestOfTicketKeys = QStringLiteral("13146");
// More of the pile: a miss, 三等 12組196447, and a ticket ending in 56 that
// wins 七等 and 六等, then a miss.
const QString MorePileKeys = QStringLiteral("3" "74469121" "653");

// Results of the sample list's draw as a results page prints them, copied
// as a table.
const QString PastedResults = QStringLiteral(
    "第987回 全国自治宝くじ（ジャンボ）\n"
    "等級\t当せん金額\t当せん番号\n"
    "1等\t2億円\t107組 153828番\n"
    "1等の前後賞\t5,000万円\t1等の前後の番号\n"
    "1等の組違い賞\t10万円\t1等の組違い同番号\n"
    "2等\t1,000万円\t64組 131954番\n"
    "3等\t100万円\t12組 196447番\n"
    "4等\t1万円\t下4ケタ 2736番\n"
    "5等\t3,000円\t下3ケタ 481番\n"
    "6等\t1,000円\t下2ケタ 56番\n"
    "7等\t300円\t下1ケタ 6番\n");

constexpr int SettleMilliseconds = 300;

bool save(const QWidget &window, const QDir &folder, const QString &name)
{
    QTest::qWait(SettleMilliseconds);
    const QRect area = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = folder.filePath(name);
    if (!shot.save(path)) {
        std::fprintf(stderr, "take_screenshots: cannot write %s\n", qUtf8Printable(path));
        return false;
    }
    std::fprintf(stderr, "take_screenshots: wrote %s\n", qUtf8Printable(path));
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovelin-screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    SilentView silence;
    Form1 form(silence);
    if (!form.Form_Load())
        return 1;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form) || !save(form, folder, QStringLiteral("main-window.png")))
        return 1;

    QTest::keyClicks(form.Text1, MidTicketKeys);
    if (!save(form, folder, QStringLiteral("mid-ticket.png")))
        return 1;

    // The prize dialog is modal: it is grabbed and closed from a timer while
    // the last key waits for it.
    bool dialogSaved = false;
    QTimer grabber;
    QObject::connect(&grabber, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<Form2 *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        grabber.stop();
        dialogSaved = QTest::qWaitForWindowExposed(dialog) && save(form, folder, QStringLiteral("prize-dialog.png"));
        dialog->Command1->click();
    });
    grabber.start(50);
    QTest::keyClicks(form.Text1, RestOfTicketKeys);
    if (!dialogSaved)
        return 1;

    {
        // Stands in for the user at the prize dialogs and messages of the pile.
        const ModalCloser closer;
        QTest::keyClicks(form.Text1, MorePileKeys);
    }
    form.winningTicketsAction->trigger();
    auto *winning = form.findChild<WinningTicketsWindow *>();
    if (!winning || !QTest::qWaitForWindowExposed(winning)
        || !save(*winning, folder, QStringLiteral("winning-tickets.png")))
        return 1;
    winning->closeButton->click();

    PasteWindow window(QByteArrayLiteral("."), &form);
    window.resultsBox->setPlainText(PastedResults);
    window.show();
    const bool pasteSaved =
        QTest::qWaitForWindowExposed(&window) && save(window, folder, QStringLiteral("paste-window.png"));
    window.reject();
    return pasteSaved ? 0 : 1;
}
