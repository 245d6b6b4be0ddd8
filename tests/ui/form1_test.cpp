// SPDX-License-Identifier: MIT
#include "tests/support/list_fixture.h"
#include "tests/support/lists.h"
#include "tests/support/ui/modal_closer.h"
#include "tests/support/ui/window_input.h"
#include "ui/draggable_label.h"
#include "ui/elided_label.h"
#include "ui/form1.h"
#include "ui/input_box.h"
#include "ui/static_text_label.h"
#include "ui/japanese_fonts.h"
#include "ui/winning_tickets_window.h"
#include "winlist/winning_list_loader.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The title open() writes unless a test gives another; Label5 and its accessible name are compared
// with it.
const QString Title = QStringLiteral("第123回 当せん番号");
// Two entries that agree with a ticket ending in 3456 without completing,
// so that the check stands mid-ticket.
const QStringList Unfinished{QStringLiteral("三等 123456"), QStringLiteral("四等 23456")};

// The box expected after a lower prize while better ones may still come. It is written in the form
// the closer reports: text lines joined by '/', then the icon, then the window title.
const QString FollowUp = QStringLiteral("QMessageBox(もっといい賞が当たるかも！/入力を続けて下さい。|warning|幸運を祈る！)");

// The colours the listing must draw: pale yellow under a line still agreeing, the listing's grey
// under the rest.
const QColor MarkBackground(255, 255, 160);
const QColor ListingBackground(192, 192, 192);

// The listing's marked lines, from 1: "1,2,6"; a mark drawn otherwise than
// across the line in pale yellow is named.
QString markedLines(const QPlainTextEdit *listing)
{
    QList<int> lines;
    QStringList odd;
    for (const QTextEdit::ExtraSelection &mark : listing->extraSelections()) {
        // Block numbers count from 0, so adding 1 gives the line numbers used in the expected
        // strings.
        const int first = listing->document()->findBlock(mark.cursor.selectionStart()).blockNumber() + 1;
        // The line break after an entry is marked with it.
        const int last = listing->document()->findBlock(mark.cursor.selectionEnd() - 1).blockNumber() + 1;
        // A selection across several blocks adds each line it covers, so an entry written over two
        // lines adds both. A line covered by two selections would be listed twice.
        for (int line = first; line <= last; ++line)
            lines << line;
        // A mark that is not pale yellow or does not span the whole line width adds a note, which
        // makes any comparison fail.
        if (mark.format.background().color() != MarkBackground
            || !mark.format.boolProperty(QTextFormat::FullWidthSelection))
            odd << QStringLiteral("line %1 drawn otherwise").arg(first);
    }
    // Sorted so the order of the extra selections does not matter. The notes follow the numbers.
    std::sort(lines.begin(), lines.end());
    QStringList text;
    for (const int line : lines)
        text << QString::number(line);
    return (text + odd).join(u',');
}

double luminance(const QColor &colour)
{
    const auto linear = [](int value) {
        const double v = value / 255.0;
        // Values at or below 0.04045 lie on the straight segment; 255 gives 1.0 and 0 gives 0.
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // Lighter over darker luminance, each plus 0.05. It runs from 1 for one colour against itself
    // to 21 for white on black (1.05 / 0.05).
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A table's rows as "cell|cell|…", without the last column.
QStringList rowsOf(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        // column + 1 < columnCount leaves out the last column, the time of day, which differs from
        // run to run.
        for (int column = 0; column + 1 < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells.join(u'|');
    }
    return rows;
}

// The text with every ISO 8601 local time written as TIME.
QString withoutTimes(QString text)
{
    // Static, so the pattern is built once. It matches only up to the seconds, so a fraction or
    // zone after them would stay in the text.
    static const QRegularExpression time(QStringLiteral(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)"));
    return text.replace(time, QStringLiteral("TIME"));
}

// The ways text reaches the input box at once.
enum class Paste { ShiftInsert, MiddleClick, Drop };

// Pastes or drops `text` into the box as the user would: Shift+Insert from
// the clipboard, a middle click from the selection, or a drop from another
// program.
void pasteInto(InputBox *box, Paste paste, const QString &text)
{
    QWidget *viewport = box->viewport();
    // Clicks land in the middle of the viewport, inside the text area.
    const QPoint middle = viewport->rect().center();
    switch (paste) {
    case Paste::ShiftInsert:
        // Shift+Insert pastes from the clipboard, so the text is placed there first. The middle
        // click reads the selection clipboard instead.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Paste::MiddleClick:
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(viewport, Qt::MiddleButton, Qt::NoModifier, middle);
        break;
    case Paste::Drop:
        dropText(viewport, text);
        break;
    }
}

QStringList prizeSounds(const RecordingView &sounds)
{
    QStringList names;
    for (const QJsonObject &call : sounds.calls()) {
        const QString name = call.value(QStringLiteral("name")).toString();
        if (name != QStringLiteral("pin.wav"))
            names << name;
    }
    return names;
}

// Only the two roles the tests expect get names. Any other shows as its number, so an unexpected
// role still fails with a readable value.
QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Dialog: return QStringLiteral("Dialog");
    case QAccessible::AlertMessage: return QStringLiteral("AlertMessage");
    default: return QStringLiteral("role %1").arg(int(role));
    }
}

// What a screen reader learns of an open modal window: "Role(name|text)", the
// text being its description or, for a message box, the first line of its
// message; with a mark if the window is missing from the application's
// accessible windows.
QString accessibleModal(QWidget *modal)
{
    const QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    bool listed = false;
    // The modal counts as listed if any accessible child of the application is that very object.
    for (int i = 0; i < application->childCount(); ++i)
        listed = listed || application->child(i)->object() == modal;
    const QAccessibleInterface *window = QAccessible::queryAccessibleInterface(modal);
    QString text = window->text(QAccessible::Description);
    // A message box reports AlertMessage, and its text is then the first line of Value instead of
    // Description.
    if (window->role() == QAccessible::AlertMessage)
        text = window->text(QAccessible::Value).section(u'\n', 0, 0);
    return QStringLiteral("%1(%2|%3)%4")
        .arg(roleName(window->role()), window->text(QAccessible::Name), text,
             listed ? QString() : QStringLiteral(" not among the application's windows"));
}

}  // namespace

// Drives a real Form1 in this process. open() writes a list into a fresh ListFolder, makes that
// folder current, builds Form1 with the sounds_ recorder and shows it. cleanup() undoes each of
// these after every test.
class Form1Test : public QObject {
    Q_OBJECT

private:
    // Starts the main window as the program does: load, then show.
    bool open(const QStringList &entries, const QString &title = Title);
    // Returns false if Form_Load refuses the list or the window never becomes active. The form is
    // kept either way so the test can still inspect it.
    bool openList(const QByteArray &listBytes);

    // The working folder at start, restored in cleanup because openList moves the process into
    // each list's folder.
    QString startFolder_;
    // Owns the temporary list folder; cleanup removes it only after the working folder has been
    // moved away.
    std::unique_ptr<ListFolder> folder_;
    // Records every sound the form asks for; kept across tests and cleared in cleanup.
    RecordingView sounds_;
    // Reset first in cleanup, before the folder it was loaded from goes.
    std::unique_ptr<Form1> form_;

private slots:
    void initTestCase();
    void cleanup();

    void opensOnTheList();
    void controlsStandWhereDesigned_data();
    void controlsStandWhereDesigned();
    void titleIsShownWhole_data();
    void titleIsShownWhole();
    void titleIsShownAsWritten_data();
    void titleIsShownAsWritten();
    void invisibleCharactersAreShown_data();
    void invisibleCharactersAreShown();
    void wholeTicketInView_data();
    void wholeTicketInView();
    void controlsHaveAccessibleNames_data();
    void controlsHaveAccessibleNames();
    void modalWindowsAreAnnounced_data();
    void modalWindowsAreAnnounced();
    void announcesWins_data();
    void announcesWins();
    void asksForEnterAfterATwoDigitGroup();
    void totalGivesWayToThePrompt();
    void marksTheEntriesStillAgreeing_data();
    void marksTheEntriesStillAgreeing();
    void marksKeepTheirContrast_data();
    void marksKeepTheirContrast();
    void fileMenuEndsWithExit();
    void keepsTheSessionsWinningTickets();
    void failedSaveKeepsTheRecord();
    void keysReachTheCheckAsCharacters_data();
    void keysReachTheCheckAsCharacters();
    void committedTextIsTyped();
    void pasteIsOneTicketOrNothing_data();
    void pasteIsOneTicketOrNothing();
    void focusStaysInText1_data();
    void focusStaysInText1();
    void aboutBox();
    void loadFailureShowsOnlyTheMessage_data();
    void loadFailureShowsOnlyTheMessage();
    void listWarningsShowOnceOverTheWindow();
    void listWithoutWarningsShowsNoBox_data();
    void listWithoutWarningsShowsNoBox();
};

bool Form1Test::open(const QStringList &entries, const QString &title)
{
    return openList(listFile(entries, title));
}

bool Form1Test::openList(const QByteArray &listBytes)
{
    // Assigning here removes any earlier folder. The new one becomes current before Form_Load
    // runs, so the load reads the list just written.
    folder_ = std::make_unique<ListFolder>(listBytes);
    QDir::setCurrent(folder_->path());
    form_ = std::make_unique<Form1>(sounds_);
    if (!form_->Form_Load())
        return false;
    form_->show();
    // Waiting for activation means focus has arrived, so tests may check Text1's focus right away.
    return QTest::qWaitForWindowActive(form_.get());
}

void Form1Test::initTestCase()
{
    startFolder_ = QDir::currentPath();
}

void Form1Test::cleanup()
{
    // The form goes before the folder is left and removed, and the sounds are cleared last, so the
    // next test starts with none.
    form_.reset();
    QDir::setCurrent(startFolder_);
    folder_.reset();
    sounds_.clear();
}

void Form1Test::opensOnTheList()
{
    QVERIFY(open(ListA));

    QCOMPARE(QApplication::focusWidget(), form_->Text1);
    // The counter starts at 1, the first digit from the right.
    QCOMPARE(form_->Label4->text(), QStringLiteral("1"));
    QCOMPARE(form_->Label5->text(), Title);
    // The listing holds the entries one per line with a closing newline, without the title.
    QCOMPARE(form_->Text2->toPlainText(), ListA.join(u'\n') + u'\n');
    QVERIFY(form_->Text1->toPlainText().isEmpty());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tovelin"));
    // The client area below the menu bar.
    QCOMPARE(form_->centralWidget()->geometry(), QRect(0, form_->menuBar()->height(), 305, 425));
    const QList<QSize> iconSizes = form_->windowIcon().availableSizes();
    // Both a 16- and a 32-pixel icon must be present.
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    // Opening plays no sound.
    QVERIFY(sounds_.calls().isEmpty());
}

void Form1Test::controlsStandWhereDesigned_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("Text2, the listing") << "Text2" << QRect(8, 40, 289, 281);
    QTest::newRow("Label3, 下") << "Label3" << QRect(24, 336, 17, 17);
    QTest::newRow("Label4, the counter") << "Label4" << QRect(40, 336, 25, 17);
    QTest::newRow("Label2, the instruction") << "Label2" << QRect(64, 336, 217, 17);
    QTest::newRow("Text1, the input box") << "Text1" << QRect(56, 368, 193, 42);
}

void Form1Test::controlsStandWhereDesigned()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QVERIFY(open(ListA));
    const QHash<QString, QWidget *> controls{
        {QStringLiteral("Text2"), form_->Text2},   {QStringLiteral("Label3"), form_->Label3},
        {QStringLiteral("Label4"), form_->Label4}, {QStringLiteral("Label2"), form_->Label2},
        {QStringLiteral("Text1"), form_->Text1},
    };
    // The data rows use only these five names.
    QWidget *widget = controls.value(control);

    QCOMPARE(widget->geometry(), geometry);

    // Resizing the window moves and resizes no control.
    for (const QSize size : {QSize(640, 700), QSize(120, 90)}) {
        // Both a large and a small size leave the control in place.
        form_->resize(size);
        QCOMPARE(widget->geometry(), geometry);
    }
}

void Form1Test::titleIsShownWhole_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a short title in the designed size") << "第123回 当せん番号" << "designed";
    QTest::newRow("a year-end title drawn just small enough") << "第1021回 年末ジャンボ宝くじ" << "smaller";
    QTest::newRow("a title too long for 9 points, elided")
        << "第2026回 東京都宝くじ 年末ジャンボ 当せん番号一覧" << "elided";
}

// The title grows to the right from its place up to the client area's right
// edge, drawn smaller down to 9 points (12 pixels), then elided.
void Form1Test::titleIsShownWhole()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QVERIFY(open(ListA, title));
    const QLabel *label = form_->Label5;
    // The label's height is fixed by this designed 16-point bold font, whatever pixel size the
    // title is finally drawn at.
    const QFont designed = minchoFont(16, QFont::Bold);
    // Room from the label's left edge at x 144 to the client area's right edge at 305: 161 pixels.
    const int room = 305 - 144;

    QCOMPARE(label->pos(), QPoint(144, 8));
    QVERIFY2(label->width() <= room, qPrintable(QString::number(label->width())));
    // The whole label is visible, not clipped by the window.
    QCOMPARE(label->visibleRegion().boundingRect(), label->rect());
    QCOMPARE(label->height(), QFontMetrics(designed).height() + 2 * label->frameWidth());
    QCOMPARE(label->wordWrap(), false);
    QCOMPARE(QAccessible::queryAccessibleInterface(form_->Label5)->text(QAccessible::Name), title);
    const int pixelSize = label->font().pixelSize();
    // An elided title sits at the 12-pixel floor, ends in '…', keeps a prefix of the title, and
    // carries the whole title in its tooltip, read as HTML and flattened.
    if (shown == QStringLiteral("elided")) {
        QCOMPARE(pixelSize, 12);
        QVERIFY2(label->text().endsWith(u'…'), qPrintable(label->text()));
        QVERIFY(title.startsWith(label->text().chopped(1)));
        QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), title);
        return;
    }
    // A title that fits is shown whole, with no tooltip, and the label is exactly as wide as its
    // hint.
    QCOMPARE(label->text(), title);
    QVERIFY(label->toolTip().isEmpty());
    QCOMPARE(label->width(), label->sizeHint().width());
    if (shown == QStringLiteral("designed")) {
        QCOMPARE(pixelSize, 16);
        return;
    }
    // Just small enough: a pixel larger would not fit.
    QVERIFY(pixelSize >= 12 && pixelSize < 16);
    QFont larger = label->font();
    larger.setPixelSize(pixelSize + 1);
    // Width one pixel larger: the text's larger advance plus the label's margins, which are its
    // width minus the current advance. This must exceed the 161 pixels of room.
    QVERIFY(QFontMetrics(larger).horizontalAdvance(title) + label->width() - label->fontMetrics().horizontalAdvance(title)
            > room);
}

void Form1Test::titleIsShownAsWritten_data()
{
    QTest::addColumn<QString>("title");

    // Titles that rich text would draw differently; the last is long enough to be elided as well.
    QTest::newRow("a heading in red") << QStringLiteral("<h1><font color=red>第1回</font></h1>");
    QTest::newRow("an image read from /dev/zero") << QStringLiteral("<img src=\"/dev/zero\">");
    QTest::newRow("an image, elided") << QStringLiteral("<img src=\"/dev/zero\"> 第2026回 年末ジャンボ宝くじ");
}

void Form1Test::titleIsShownAsWritten()
{
    QFETCH(QString, title);
    QVERIFY(open(ListA, title));
    const QLabel *label = form_->Label5;

    // Plain text, so tags and the image markup appear as characters.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const QString shown = label->text();
    // Either the whole title or a prefix of it ending in '…'.
    QVERIFY2(shown == title || (shown.endsWith(u'…') && title.startsWith(shown.chopped(1))), qPrintable(shown));
    // Rendered markup would be narrower than its source.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(shown));
    // Screen readers get the title as written, even when it is elided on screen.
    QCOMPARE(QAccessible::queryAccessibleInterface(form_->Label5)->text(QAccessible::Name), title);
    if (shown != title)
        QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), title);
}

void Form1Test::invisibleCharactersAreShown_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("shown");

    // One row per InvisibleCharacter: the text put into the list, and the form it must be shown
    // in.
    for (const InvisibleCharacter &invisible : InvisibleCharacters)
        QTest::newRow(invisible.name) << invisible.text() << invisible.shown;
}

// A character that shows nothing, or turns the text around it, is shown by
// its number or its picture in the title, the listing and the start-up box,
// so that what the window shows reads as the check reads it.
void Form1Test::invisibleCharactersAreShown()
{
    QFETCH(QString, character);
    QFETCH(QString, shown);
    // Answers the box that lists the list's warnings, which the test expects exactly once.
    const ModalCloser closer;

    // Written in UTF-8 so the character reaches the file; it appears in the title and in the first
    // entry.
    QVERIFY(openList(utf8Lines({QStringLiteral("第1回%1当せん").arg(character), QStringLiteral("一等%1 45組123456").arg(character),
                                QStringLiteral("七等 6")})));

    QCOMPARE(form_->Label5->text(), QStringLiteral("第1回%1当せん").arg(shown));
    QCOMPARE(form_->Text2->toPlainText(), QStringLiteral("一等%1 45組123456\n七等 6\n").arg(shown));
    // The box comes after the window is up, so the test waits up to 5 seconds for it.
    QTRY_COMPARE_WITH_TIMEOUT(closer.seen().size(), 1, 5000);
    const QString box = closer.seen().constFirst();
    QVERIFY2(box.contains(QStringLiteral("1行目: 題名「第1回%1当せん」").arg(shown)), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("2行目: 「一等%1 45組123456」").arg(shown)), qPrintable(box));
}

void Form1Test::wholeTicketInView_data()
{
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<bool>("designedSize");

    // W stands for the widest digit of the box's font.
    QTest::newRow("two digits, in the designed size") << QStringLiteral("56") << true;
    QTest::newRow("a two-digit group, in the designed size") << QStringLiteral("45組123456") << true;
    QTest::newRow("a three-digit group, ten characters") << QStringLiteral("118組172951") << false;
    QTest::newRow("the widest twelve characters") << QStringLiteral("WWWWW組WWWWWW") << false;
}

void Form1Test::wholeTicketInView()
{
    QFETCH(QString, ticket);
    QFETCH(bool, designedSize);
    QVERIFY(open(ListA));
    InputBox *box = form_->Text1;
    const QFont designed = box->font();
    // Picks the digit with the largest advance in the box's font. Ties keep the earlier digit,
    // starting from 0.
    QChar widest = u'0';
    for (const QChar digit : QStringLiteral("0123456789")) {
        if (QFontMetricsF(designed).horizontalAdvance(digit) > QFontMetricsF(designed).horizontalAdvance(widest))
            widest = digit;
    }
    ticket.replace(u'W', widest);

    form_->SetText1(ticket);

    QCOMPARE(box->toPlainText(), ticket);
    // The box keeps its designed place and font; only its document's default font may shrink.
    QCOMPARE(box->geometry(), QRect(56, 368, 193, 42));
    QCOMPARE(box->font(), designed);
    // A maximum of 0 means no horizontal scrolling: the whole ticket fits.
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    QTextCursor start(box->document());
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    // The caret before the first character and after the last both lie inside the viewport.
    QVERIFY(box->cursorRect(start).left() >= 0);
    QVERIFY(box->cursorRect(end).right() <= box->viewport()->width());

    const QFont shown = box->document()->defaultFont();
    if (designedSize) {
        QCOMPARE(shown.pixelSize(), designed.pixelSize());
    } else {
        // Reduced just enough: one pixel more and it would not fit.
        QVERIFY(shown.pixelSize() < designed.pixelSize());
        QFont larger = shown;
        larger.setPixelSize(shown.pixelSize() + 1);
        // One pixel larger, the ticket's advance would exceed the viewport width.
        QVERIFY(QFontMetricsF(larger).horizontalAdvance(ticket) > box->viewport()->width());
    }
    // The digits stand on the baseline of the designed size.
    const int baseline = box->cursorRect(start).top() + QFontMetrics(shown).ascent();
    QVERIFY2(qAbs(baseline - QFontMetrics(designed).ascent()) <= 1, qPrintable(QString::number(baseline)));
}

void Form1Test::controlsHaveAccessibleNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("value");

    // %1 is the position, counted from the right, of the next digit.
    const QString text1Description = QStringLiteral("券の番号を最後の桁から1桁ずつ入力します。次は右から%1桁目です。");
    const QString label4Description = QStringLiteral("次に入力する数字が券の番号の右から何桁目か");

    QTest::newRow("the window") << "" << "Form1" << "Tovelin"
                                << "宝くじの券の番号を当せん番号と照らし合わせます" << "";
    QTest::newRow("Label5, the title") << "" << "Label5" << Title << "当せん番号の題名" << "";
    QTest::newRow("Text2, the listing") << "" << "Text2" << "当せん番号の一覧" << "1行に1つ、賞の名前と当せん番号"
                                        << Unfinished.join(u'\n') + u'\n';
    QTest::newRow("Label3, 下") << "" << "Label3" << "下" << "" << "";
    QTest::newRow("Label4, the counter, at the start")
        << "" << "Label4" << "次は右から1桁目" << label4Description << "";
    // Typing 6 then 5 agrees with both Unfinished entries, so the counter's name adds the count 2.
    QTest::newRow("Label4, the counter, after two digits, with the entries still agreeing")
        << "65" << "Label4" << "次は右から3桁目、あと 2 件一致" << label4Description << "";
    QTest::newRow("Label2, the instruction") << "" << "Label2" << "桁を下のボックスに入力して下さい" << "" << "";
    QTest::newRow("Text1, the input box, at the start")
        << "" << "Text1" << "券の番号" << text1Description.arg(1) << "";
    // Digits typed 6 then 5 stand in ticket order, so the value reads 56.
    QTest::newRow("Text1, the input box, after two digits, with the entries still agreeing")
        << "65" << "Text1" << "券の番号" << text1Description.arg(3) + "あと 2 件一致。" << "56";
    // A 7 after 65 agrees with neither entry, so the check returns to the first digit and the box
    // is emptied.
    QTest::newRow("Text1, the input box, after a miss")
        << "657" << "Text1" << "券の番号" << text1Description.arg(1) << "";
}

void Form1Test::controlsHaveAccessibleNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, value);
    QVERIFY(open(Unfinished));
    QTest::keyClicks(form_->Text1, typed);
    // The count of the entries still agreeing comes with the marks, just after the key.
    QCoreApplication::processEvents();
    // Form1 itself is the window; every other control is found by its object name.
    QWidget *widget = control == QStringLiteral("Form1") ? form_.get() : form_->findChild<QWidget *>(control);
    QVERIFY(widget);

    const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);

    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QCOMPARE(accessible->text(QAccessible::Value), value);
}

void Form1Test::modalWindowsAreAnnounced_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("about");
    QTest::addColumn<QStringList>("announced");

    // %1 is the prize name.
    const QString prize =
        QStringLiteral("Dialog(大当たり %1|当たった賞の名前を表示しています。OK か Enter で閉じます。)");
    const QString followUp = QStringLiteral("AlertMessage(幸運を祈る！|もっといい賞が当たるかも！)");

    // Typing 6 on list A wins 七等 and brings the follow-up warning.
    QTest::newRow("a prize with the follow-up message") << "6" << false << QStringList{prize.arg("七等"), followUp};
    // The eight keys 65432154 build 45組123456 from the right, winning 七等 at 6, 六等 at 56 and 一等 at
    // the end. Only the lower two bring the follow-up.
    QTest::newRow("prizes up to 一等") << "65432154" << false
                                      << QStringList{prize.arg("七等"), followUp, prize.arg("六等"), followUp,
                                                     prize.arg("一等")};
    QTest::newRow("the about box") << "" << true
                                   << QStringList{"AlertMessage(Tovelinについて|Tovelin Ver" TOVELIN_VERSION_TEXT ")"};
}

void Form1Test::modalWindowsAreAnnounced()
{
    QFETCH(QString, typed);
    QFETCH(bool, about);
    QFETCH(QStringList, announced);
    QVERIFY(open(ListA));
    // Each modal is reported in accessibleModal's form and closed.
    const ModalCloser closer(accessibleModal);

    QTest::keyClicks(form_->Text1, typed);
    if (about)
        form_->Help1->trigger();

    QCOMPARE(closer.seen(), announced);
}

void Form1Test::announcesWins_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QTestEventList>("typed");
    QTest::addColumn<QStringList>("modals");
    QTest::addColumn<QStringList>("prizeSounds");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("label4");

    // Keys go in from the last digit: 65432154 builds 45組123456. After the 一等 the box empties and
    // the counter returns to 1.
    QTest::newRow("list A, ticket 45組123456: 七等, 六等, then 一等, and the check resets")
        << ListA << keys("65432154")
        << QStringList{"Form2(七等) over 6",  FollowUp + " over 6",    "Form2(六等) over 56",
                       FollowUp + " over 56", "Form2(一等) over 45組123456"}
        << QStringList{"nanatou.wav", "rokutou.wav", "ichitou.wav"} << "" << "1";
    // Enter after 654321 ends the ticket at 組123456, and the 組違 held back is announced then.
    QTest::newRow("list A, Enter after six digits announces the put-off 組違")
        << ListA << keys("654321") + key(Qt::Key_Return)
        << QStringList{"Form2(七等) over 6", FollowUp + " over 6", "Form2(六等) over 56", FollowUp + " over 56",
                       "Form2(組違) over 組123456"}
        << QStringList{"nanatou.wav", "rokutou.wav", "kumi.wav"} << "" << "1";
    // Typing 6 matches two one-digit entries. Each gets its own dialog and follow-up, and the
    // check stays at digit 2 because longer entries still agree.
    QTest::newRow("two wins in a row: the second dialog shows only the second name")
        << QStringList{QStringLiteral("一等 45組123456"), QStringLiteral("三等 123456"),
                       QStringLiteral("七等おまけ賞 6"), QStringLiteral("六等 6")}
        << keys("6")
        << QStringList{"Form2(七等おまけ賞) over 6", FollowUp + " over 6", "Form2(六等) over 6",
                       FollowUp + " over 6"}
        << QStringList{"nanatou.wav", "rokutou.wav"} << "6" << "2";
    // A tab, as the name ends at the first space.
    QTest::newRow("a prize name in markup is shown as written")
        << QStringList{QStringLiteral("<img\tsrc=/dev/zero> 6")} << keys("6")
        << QStringList{"Form2(<img\tsrc=/dev/zero>) over 6"} << QStringList{"atari.wav"} << "" << "1";
}

void Form1Test::announcesWins()
{
    QFETCH(QStringList, entries);
    QFETCH(QTestEventList, typed);
    QFETCH(QStringList, modals);
    QFETCH(QStringList, prizeSounds);
    QFETCH(QString, text1);
    QFETCH(QString, label4);
    QVERIFY(open(entries));
    // Each modal is recorded with the box's text at that moment, so the order of wins against box
    // updates is checked too.
    const ModalCloser closer([this](QWidget *modal) {
        return describeModal(modal) + QStringLiteral(" over ") + form_->Text1->toPlainText();
    });

    typed.simulate(form_->Text1);

    QCOMPARE(closer.seen(), modals);
    QCOMPARE(::prizeSounds(sounds_), prizeSounds);
    QCOMPARE(form_->Text1->toPlainText(), text1);
    QCOMPARE(form_->Label4->text(), label4);
    // Focus may come back only after pending events, hence the retry.
    QTRY_COMPARE(QApplication::focusWidget(), form_->Text1);
}

// In a draw with groups up to 200, a ticket with a two-digit group may still
// agree with an entry of a three-digit group once its eight digits are
// typed: the status bar asks for Enter, below the controls' designed places.
void Form1Test::asksForEnterAfterATwoDigitGroup()
{
    QVERIFY(open(YearEndList));
    const ModalCloser closer;
    // No prompt before typing.
    QVERIFY(form_->prompt->text().isEmpty());

    // Typed from the right, 54038172 gives 27組183045, a full ticket with a two-digit group.
    QTest::keyClicks(form_->Text1, QStringLiteral("54038172"));

    QCOMPARE(form_->Text1->toPlainText(), QStringLiteral("27組183045"));
    QCOMPARE(form_->prompt->text(), QStringLiteral("組が2桁の券は Enter で終わります"));
    QVERIFY(form_->prompt->isVisible());
    QVERIFY(form_->Text1->accessibleDescription().contains(form_->prompt->text()));
    // The status bar sits below the 425-pixel client area and makes the window taller by its own
    // height, so no control moves.
    const int clientBottom = form_->menuBar()->height() + 425;
    QCOMPARE(form_->centralWidget()->geometry(), QRect(0, form_->menuBar()->height(), 305, 425));
    QCOMPARE(form_->statusBar()->geometry().top(), clientBottom);
    QCOMPARE(form_->height(), clientBottom + form_->statusBar()->height());

    QTest::keyClick(form_->Text1, Qt::Key_Return);

    // Over the typing and the Enter, the closer sees 六等 then 組違. Afterwards the prompt, its part
    // of the description and the counter are all reset.
    QCOMPARE(closer.seen(), QStringList({"Form2(六等)", "Form2(組違)"}));
    QVERIFY(form_->prompt->text().isEmpty());
    QVERIFY(!form_->Text1->accessibleDescription().contains(QStringLiteral("Enter")));
    QCOMPARE(form_->Label4->text(), QStringLiteral("1"));
}

// The prompt asks for a key and is shown whole; the session's total, at the
// right of the same status bar, takes what room is left.
void Form1Test::totalGivesWayToThePrompt()
{
    QVERIFY(open(YearEndListWithAmounts));
    const ModalCloser closer;
    // Nine digits finish a first ticket, whose win fills the total; the retry waits for the total
    // to be redrawn.
    QTest::keyClicks(form_->Text1, QStringLiteral("540381721"));
    QTRY_COMPARE(form_->sessionTotal->shownText(), QStringLiteral("当せん 1枚　合計 700,003,000円"));

    // The second ticket stops after eight digits, which raises the prompt beside the total.
    QTest::keyClicks(form_->Text1, QStringLiteral("54038172"));

    QVERIFY(!form_->prompt->text().isEmpty());
    // The prompt keeps at least its size hint, so it is never cut.
    QTRY_VERIFY(form_->prompt->width() >= form_->prompt->sizeHint().width());
    // The total stays to the right of the prompt and inside the status bar.
    QVERIFY(form_->sessionTotal->geometry().left() >= form_->prompt->geometry().right());
    QVERIFY(form_->sessionTotal->geometry().right() < form_->statusBar()->width());
    const QString total = form_->sessionTotal->shownText();
    // The total is elided instead: what it shows is a prefix of its full text plus '…', while its
    // accessible name keeps the whole.
    QVERIFY2(total.endsWith(u'…') && form_->sessionTotal->text().startsWith(total.chopped(1)), qPrintable(total));
    QCOMPARE(QAccessible::queryAccessibleInterface(form_->sessionTotal)->text(QAccessible::Name),
             QStringLiteral("当せん 1枚　合計 700,003,000円"));

    QTest::keyClick(form_->Text1, Qt::Key_Return);

    // Once Enter clears the prompt, the total has its room back and is shown whole.
    QTRY_COMPARE(form_->sessionTotal->shownText(), form_->sessionTotal->text());
}

void Form1Test::marksTheEntriesStillAgreeing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("list A, ticket 45組123456: the held 組違 unmarked, all cleared at the reset")
        << ListA << "65432154" << QStringList{"1,2,6", "1,2", "1,2", "1,2", "1,2", "1", "1", ""};
    QTest::newRow("list A, the held 組違 announced at a miss") << ListA << "6543217"
                                                             << QStringList{"1,2,6", "1,2", "1,2", "1,2", "1,2", "1", ""};
    QTest::newRow("list A, Enter ends the ticket") << ListA << "654321\r"
                                                   << QStringList{"1,2,6", "1,2", "1,2", "1,2", "1,2", "1", ""};
    QTest::newRow("the entry put off is unmarked")
        << QStringList{QStringLiteral("六等 56"), QStringLiteral("七等 6"), QStringLiteral("三等 123456")} << "654"
        << QStringList{"1,3", "3", "3"};
    QTest::newRow("a duplicate entry marks each of its lines")
        << QStringList{QStringLiteral("三等 123456"), QStringLiteral("四等 23456"), QStringLiteral("三等 123456")}
        << "6" << QStringList{"1,2,3"};
    QTest::newRow("an entry written over two lines is marked on both")
        << QStringList{QStringLiteral("\"三等\r\n 123456\""), QStringLiteral("四等 23456")} << "6"
        << QStringList{"1,2,3"};
    QTest::newRow("entries after ones shown longer keep their lines")
        << QStringList{QStringLiteral("\"七等\r\n 9\""), QStringLiteral("\"七等\r 8\""),
                       QStringLiteral("七等\u200B 7"), QStringLiteral("四等 23456")}
        << "6" << QStringList{"5"};
    QTest::newRow("a two-digit group's ticket ended by the next ticket's first digit")
        << YearEndList << "540381725" << QStringList{"1,2,3", "1,3", "1,3", "1,3", "1,3", "1", "1", "1", "1,2,3"};
}

// After each key, read from the listing itself; its scroll position and font
// stay.
void Form1Test::marksTheEntriesStillAgreeing()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QFETCH(QStringList, marked);
    // Also closes the box of the list's warnings (the duplicate, the 組 on its own line).
    const ModalCloser closer;
    // In UTF-8, which holds every character the listing makes visible.
    QVERIFY(openList(utf8Lines(QStringList{Title} + entries)));
    const QFont font = form_->Text2->font();
    const int scrolled = form_->Text2->verticalScrollBar()->value();
    QCOMPARE(markedLines(form_->Text2), QString());

    QStringList seen;
    // Each key is typed on its own so the marks can be read between keys.
    for (const QChar key : typed) {
        typeInto(form_->Text1, key);
        // Marked once the key's digit has been drawn.
        QCoreApplication::processEvents();
        seen << markedLines(form_->Text2);
    }

    QCOMPARE(seen, marked);
    // Marking must neither change the listing's font nor scroll it.
    QCOMPARE(form_->Text2->font(), font);
    QCOMPARE(form_->Text2->verticalScrollBar()->value(), scrolled);
}

void Form1Test::marksKeepTheirContrast_data()
{
    QTest::addColumn<bool>("highContrast");

    QTest::newRow("the desktop's colours") << false;
    QTest::newRow("a high-contrast theme, white on black") << true;
}

// Read from what the listing draws: a marked line's background is pale
// yellow, an unmarked line's the listing's grey, and the text on either
// stands out from it by at least 4.5:1.
void Form1Test::marksKeepTheirContrast()
{
    QFETCH(bool, highContrast);
    // Kept so the desktop palette can be restored after the grab.
    const QPalette desktop = QApplication::palette();
    if (highContrast) {
        QPalette theme(QColor(Qt::white), QColor(Qt::black));
        theme.setColor(QPalette::Base, Qt::black);
        theme.setColor(QPalette::Text, Qt::white);
        theme.setColor(QPalette::Highlight, Qt::yellow);
        theme.setColor(QPalette::HighlightedText, Qt::black);
        QApplication::setPalette(theme);
    }
    // The result is checked only after the palette is restored, so a failed open does not leave
    // the theme behind for later tests.
    const bool opened = open({QStringLiteral("三等 123456"), QStringLiteral("七等 9"), QStringLiteral("四等 23456")});
    QTest::keyClicks(form_->Text1, QStringLiteral("6"));
    QCoreApplication::processEvents();
    // Grabbed while the palette under test is still in effect.
    const QImage shown = form_->Text2->viewport()->grab().toImage();
    QApplication::setPalette(desktop);
    QVERIFY(opened);

    for (const int line : {1, 2, 3}) {
        const QRect lineRect = form_->Text2->cursorRect(QTextCursor(form_->Text2->document()->findBlockByNumber(line - 1)));
        // The background is sampled 3 pixels from the right edge, past the text, at the line's
        // middle.
        const QColor background = shown.pixelColor(shown.width() - 3, lineRect.center().y());
        QCOMPARE(background, line == 2 ? ListingBackground : MarkBackground);
        // Starts at 1, a colour against itself. It ends as the highest ratio of any pixel on the
        // line's rows against its background, so some text pixel must reach 4.5.
        double strongest = 1;
        for (int y = lineRect.top(); y <= lineRect.bottom(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                strongest = std::max(strongest, contrast(shown.pixelColor(x, y), background));
        }
        QVERIFY2(strongest >= 4.5, qPrintable(QStringLiteral("line %1: %2:1").arg(line).arg(strongest)));
    }
}

// The import of results comes first; Exit stays last, after a separator.
void Form1Test::fileMenuEndsWithExit()
{
    QVERIFY(open(ListA));

    QStringList items;
    for (const QAction *item : form_->File0->actions())
        items << (item->isSeparator() ? QStringLiteral("—") : item->text());

    QCOMPARE(items, QStringList({"当せん番号の取り込み(&I)...", "当せんした券(&W)...", "—", "終了(&E)"}));
}

// A pile typed through the input box: 一等 with 七等 and 六等, a miss, a
// prize without an amount, a miss.
void Form1Test::keepsTheSessionsWinningTickets()
{
    // ListAWithAmounts plus 三等 999999, whose prize name has no amount.
    QVERIFY(open(ListAWithAmounts + QStringList{QStringLiteral("三等 999999")}));
    QCOMPARE(form_->sessionTotal->text(), QStringLiteral("当せん 0枚　合計 0円"));
    {
        const ModalCloser closer;
        // Four tickets in typing order. 65432154 wins 七等, 六等 and 一等; 1 misses; 999999 wins 三等; 8
        // misses.
        QTest::keyClicks(form_->Text1, QStringLiteral("65432154" "1" "999999" "8"));
        // Four Form2 dialogs: 七等, 六等, 一等 and 三等.
        QCOMPARE(closer.seen().filter(QStringLiteral("Form2")).size(), 4);
    }

    // At the right of the status bar, with the prompt's place at its left.
    QCOMPARE(form_->sessionTotal->text(), QStringLiteral("当せん 2枚　合計 700,003,300円"));
    QVERIFY(form_->sessionTotal->isVisible());
    QCOMPARE(form_->sessionTotal->shownText(), form_->sessionTotal->text());
    QVERIFY(form_->sessionTotal->geometry().left() > form_->prompt->geometry().left());
    // The tooltip notes the one win whose amount is unknown.
    QVERIFY(form_->sessionTotal->toolTip().contains(QStringLiteral("1件")));

    form_->winningTicketsAction->trigger();
    auto *window = form_->findChild<WinningTicketsWindow *>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The tickets window opens modal over the form.
    QCOMPARE(QApplication::activeModalWidget(), window);
    QCOMPARE(window->windowTitle(), QStringLiteral("当せんした券"));
    QCOMPARE(window->summary->text(), QStringLiteral("入力した券 4枚　当せん 2枚　合計 700,003,300円\n"
                                                     "賞の名前に金額のない当せん 1件は合計に入っていません。"));
    QCOMPARE(rowsOf(window->table),
             QStringList({"1|45組123456|七等300円|300円", "1|45組123456|六等3000円|3,000円",
                          "1|45組123456|一等7億円|700,000,000円", "3|999999|三等|"}));
    // The last column is a time of day.
    QVERIFY(QTime::fromString(window->table->item(3, 4)->text(), QStringLiteral("HH:mm:ss")).isValid());

    window->copyButton->click();
    // The copy uses tabs, plain numbers without separators and an empty amount for 三等. Times are
    // masked before comparing.
    const QString rows = QStringLiteral("1\t45組123456\t七等300円\t300\tTIME\n"
                                        "1\t45組123456\t六等3000円\t3000\tTIME\n"
                                        "1\t45組123456\t一等7億円\t700000000\tTIME\n"
                                        "3\t999999\t三等\t\tTIME\n");
    QCOMPARE(withoutTimes(QApplication::clipboard()->text()), QStringLiteral("枚目\t入力\t賞\t金額\t時刻\n") + rows);

    const QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("当せんした券.csv"));
    {
        // Fills the save dialog with path and accepts it, so the save runs without a user.
        const ModalCloser closer([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                dialog->selectFile(path);
                static_cast<QDialog *>(dialog)->accept();
            }
            return describeModal(modal);
        });
        window->saveButton->click();
        QCOMPARE(closer.seen(), QStringList{QStringLiteral("QFileDialog(CSVで保存)")});
    }
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Starts with the UTF-8 byte order mark, then CRLF lines.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(withoutTimes(QString::fromUtf8(bytes.sliced(3))), QStringLiteral("枚目,入力,賞,金額,時刻\r\n"
                                                                            "1,45組123456,七等300円,300,TIME\r\n"
                                                                            "1,45組123456,六等3000円,3000,TIME\r\n"
                                                                            "1,45組123456,一等7億円,700000000,TIME\r\n"
                                                                            "3,999999,三等,,TIME\r\n"));
    // Nothing else is left in the folder.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("当せんした券.csv")});
    // The window's note names the saved path.
    QCOMPARE(window->note->text(), QStringLiteral("「%1」に保存しました。").arg(path));

    window->closeButton->click();
    // Closing returns focus to the input box and leaves no modal window.
    QTRY_COMPARE(QApplication::focusWidget(), form_->Text1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// A folder takes the file's place just after it is chosen; the save fails
// with a message that says so, nothing is left behind, and the record stays
// to be saved elsewhere.
void Form1Test::failedSaveKeepsTheRecord()
{
    QVERIFY(open(ListAWithAmounts));
    {
        const ModalCloser closer;
        // Typing 6 wins 七等 300円; this closer answers its boxes.
        QTest::keyClicks(form_->Text1, QStringLiteral("6"));
    }
    form_->winningTicketsAction->trigger();
    auto *window = form_->findChild<WinningTicketsWindow *>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("当せんした券.csv"));
    const ModalCloser closer([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            // Once the name is chosen, a folder is made under it, so the save meets a folder in
            // the file's place.
            connect(dialog, &QFileDialog::fileSelected, dialog, [&] { QDir().mkdir(path); });
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        }
        return describeModal(modal);
    });

    window->saveButton->click();

    // The save dialog, then a warning naming the path and the cause, saying the record is kept.
    QCOMPARE(closer.seen(),
             QStringList({QStringLiteral("QFileDialog(CSVで保存)"),
                          QStringLiteral("QMessageBox(当せんした券を「%1」に保存できません（同じ名前のフォルダがあります）。/"
                                         "当せんした券の記録はそのままです。別の名前か別のフォルダに保存して下さい。"
                                         "|warning|CSVで保存)")
                              .arg(path)}));
    // The folder stays, no file is left beside it, no success note is shown, and the row and the
    // total are unchanged.
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(window->note->text().isEmpty());
    QCOMPARE(rowsOf(window->table), QStringList{"1|6|七等300円|300円"});
    QCOMPARE(form_->sessionTotal->text(), QStringLiteral("当せん 1枚　合計 300円"));
    QVERIFY(window->isVisible());
    window->closeButton->click();
}

void Form1Test::keysReachTheCheckAsCharacters_data()
{
    QTest::addColumn<QTestEventList>("typed");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QStringList>("sounds");

    // A taken digit plays pin.wav twice, and a ticket that ends without a win adds chi.wav.
    const QStringList twoPins{"pin.wav", "pin.wav"};
    const QStringList miss = twoPins + QStringList{"chi.wav"};

    QTest::newRow("digits") << keys("65") << "" << "56" << "3" << twoPins + twoPins;
    // Enter ends the ticket 6, a miss on Unfinished, and leaves the box empty.
    QTest::newRow("Enter is swallowed") << keys("6") + key(Qt::Key_Return) << "" << "" << "1" << miss;
    QTest::newRow("keypad Enter is swallowed") << keys("6") + key(Qt::Key_Enter, Qt::KeypadModifier) << ""
                                               << "" << "1" << miss;
    // A letter ends the ticket as a miss, like Enter.
    QTest::newRow("a letter is swallowed") << keys("6x") << "" << "" << "1" << miss;
    QTest::newRow("Escape is swallowed") << keys("6") + key(Qt::Key_Escape) << "" << "" << "1" << miss;
    QTest::newRow("Backspace is a key of the check") << keys("6") + key(Qt::Key_Backspace) << "" << "" << "1"
                                                      << miss;
    // The clipboard holds 5, yet Ctrl+V ends the ticket as a miss instead of pasting.
    QTest::newRow("Ctrl+V is a key of the check, not a paste")
        << keys("6") + key(Qt::Key_V, Qt::ControlModifier) << "5" << "" << "1" << miss;
    // Digits are written leftwards, so the caret stands before 56. Delete removes the 5, and the
    // check stays at digit 3 with no sound.
    QTest::newRow("Delete edits the box without the check")
        << keys("65") + key(Qt::Key_Delete) << "" << "6" << "3" << twoPins + twoPins;
    // The next digit, 4, rewrites the box from the check's own text, 456.
    QTest::newRow("after Delete, the next digit shows the check's own text")
        << keys("65") + key(Qt::Key_Delete) + keys("4") << "" << "456" << "4" << twoPins + twoPins + twoPins;
    QTest::newRow("arrows, Home and End move the caret without the check")
        << keys("65") + key(Qt::Key_End) + key(Qt::Key_Left) + key(Qt::Key_Home) + key(Qt::Key_Right) << ""
        << "56" << "3" << twoPins + twoPins;
    // Alt+Q neither types nor ends the ticket: the box keeps 6 at digit 2.
    QTest::newRow("Alt with a letter types nothing") << keys("6") + key(Qt::Key_Q, Qt::AltModifier) << "" << "6"
                                                     << "2" << twoPins;
}

void Form1Test::keysReachTheCheckAsCharacters()
{
    QFETCH(QTestEventList, typed);
    QFETCH(QString, clipboard);
    QFETCH(QString, text1);
    QFETCH(QString, label4);
    QFETCH(QStringList, sounds);
    QVERIFY(open(Unfinished));
    // Set on every row, so the Ctrl+V row has a 5 to paste.
    QApplication::clipboard()->setText(clipboard);
    const ModalCloser closer;

    typed.simulate(form_->Text1);

    QCOMPARE(form_->Text1->toPlainText(), text1);
    QCOMPARE(form_->Label4->text(), label4);
    QStringList played;
    for (const QJsonObject &call : sounds_.calls())
        played << call.value(QStringLiteral("name")).toString();
    QCOMPARE(played, sounds);
    // No box opens in any row.
    QVERIFY(closer.seen().isEmpty());
}

void Form1Test::committedTextIsTyped()
{
    QVERIFY(open(Unfinished));

    // Composing full-width digits types nothing. Only the committed 65 is checked, and as when
    // typed it reads 56 at digit 3.
    QInputMethodEvent composing(QStringLiteral("６５"), {});
    QApplication::sendEvent(form_->Text1, &composing);
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("65"));
    QApplication::sendEvent(form_->Text1, &committed);
    QCOMPARE(form_->Text1->toPlainText(), QStringLiteral("56"));
    QCOMPARE(form_->Label4->text(), QStringLiteral("3"));
}

void Form1Test::pasteIsOneTicketOrNothing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typedBefore");
    QTest::addColumn<Paste>("paste");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("modals");
    QTest::addColumn<QStringList>("prizeSounds");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("label4");

    const QStringList wonAsTyped{"Form2(七等) over 6", FollowUp + " over 6", "Form2(六等) over 56",
                                 FollowUp + " over 56", "Form2(一等) over 45組123456"};
    const QStringList wonSounds{"nanatou.wav", "rokutou.wav", "ichitou.wav"};
    // The same ticket in several written forms must win exactly as the typed 65432154 does.
    QTest::newRow("a ticket pasted: checked as typed") << ListA << "" << Paste::ShiftInsert << "45組123456"
                                                       << wonAsTyped << wonSounds << "" << "1";
    QTest::newRow("a ticket dropped, in full-width digits, with its line end")
        << ListA << "" << Paste::Drop << "４５組１２３４５６\n" << wonAsTyped << wonSounds << "" << "1";
    // A hyphen stands where 組 would.
    QTest::newRow("a ticket middle-clicked, with a hyphen") << ListA << "" << Paste::MiddleClick << "45-123456"
                                                            << wonAsTyped << wonSounds << "" << "1";
    // Six digits stop short of 組; the paste ends the ticket as Enter would, which announces 組違.
    QTest::newRow("a number without its group: then Enter, which announces the put-off 組違")
        << ListA << "" << Paste::ShiftInsert << "123456"
        << QStringList{"Form2(七等) over 6", FollowUp + " over 6", "Form2(六等) over 56", FollowUp + " over 56",
                       "Form2(組違) over 組123456"}
        << QStringList{"nanatou.wav", "rokutou.wav", "kumi.wav"} << "" << "1";
    // With 65 typed, the paste first ends that ticket as a miss (chi.wav), then checks 65組123456,
    // which wins 三等 and 四等.
    QTest::newRow("a ticket pasted mid-ticket: the ticket under way ends first, as by Enter")
        << Unfinished << "65" << Paste::ShiftInsert << "65組123456"
        << QStringList{"Form2(三等) over 123456", "Form2(四等) over 123456"}
        << QStringList{"chi.wav", "santou.wav", "yontou.wav"} << "" << "1";
    const QStringList nothing;
    // Refused pastes leave 56 at digit 3, with no sound and no box.
    QTest::newRow("a range is refused") << Unfinished << "65" << Paste::ShiftInsert << "45組123450-123459"
                                        << nothing << nothing << "56" << "3";
    QTest::newRow("200 digits are refused") << Unfinished << "65" << Paste::MiddleClick << QString(200, u'6')
                                            << nothing << nothing << "56" << "3";
    QTest::newRow("a megabyte is refused") << Unfinished << "65" << Paste::Drop << QString(1 << 20, u'6')
                                           << nothing << nothing << "56" << "3";
    QTest::newRow("a ticket with more text is refused") << Unfinished << "65" << Paste::ShiftInsert
                                                        << "当せん 45組123456" << nothing << nothing << "56" << "3";
}

// A paste or a drop of any size types no character of its own: a ticket is
// checked as if typed, anything else leaves the check as it stood.
void Form1Test::pasteIsOneTicketOrNothing()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typedBefore);
    QFETCH(Paste, paste);
    QFETCH(QString, text);
    QFETCH(QStringList, modals);
    QFETCH(QStringList, prizeSounds);
    QFETCH(QString, text1);
    QFETCH(QString, label4);
    // Not every platform has a selection clipboard.
    if (paste == Paste::MiddleClick && !QApplication::clipboard()->supportsSelection())
        QSKIP("the platform has no selection to paste with a middle click");
    QVERIFY(open(entries));
    QTest::keyClicks(form_->Text1, typedBefore);
    const ModalCloser closer([this](QWidget *modal) {
        return describeModal(modal) + QStringLiteral(" over ") + form_->Text1->toPlainText();
    });

    pasteInto(form_->Text1, paste, text);

    QCOMPARE(closer.seen(), modals);
    QCOMPARE(::prizeSounds(sounds_), prizeSounds);
    QCOMPARE(form_->Text1->toPlainText(), text1);
    QCOMPARE(form_->Label4->text(), label4);
}

void Form1Test::focusStaysInText1_data()
{
    QTest::addColumn<QString>("move");

    QTest::newRow("Tab") << "Tab";
    QTest::newRow("Shift+Tab") << "Shift+Tab";
    QTest::newRow("a click into the listing") << "click";
}

void Form1Test::focusStaysInText1()
{
    QFETCH(QString, move);
    QVERIFY(open(ListA));

    // Each move would usually take focus away from the box.
    if (move == QStringLiteral("Tab"))
        QTest::keyClick(form_->Text1, Qt::Key_Tab);
    else if (move == QStringLiteral("Shift+Tab"))
        QTest::keyClick(form_->Text1, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::mouseClick(form_->Text2->viewport(), Qt::LeftButton);

    // Focus stays in Text1, with no sound and the check unmoved.
    QCOMPARE(QApplication::focusWidget(), form_->Text1);
    QVERIFY(sounds_.calls().isEmpty());
    QCOMPARE(form_->Label4->text(), QStringLiteral("1"));
}

void Form1Test::aboutBox()
{
    QVERIFY(open(ListA));
    QString text;
    const ModalCloser closer([&](QWidget *modal) {
        // The about box is a QMessageBox; its raw text is kept to check its lines one by one.
        text = qobject_cast<QMessageBox *>(modal)->text();
        return describeModal(modal);
    });

    form_->Help1->trigger();

    QCOMPARE(closer.seen().size(), 1);
    const QString about = closer.seen().constFirst();
    QVERIFY2(about.startsWith(QStringLiteral("QMessageBox(Tovelin Ver" TOVELIN_VERSION_TEXT "/")), qPrintable(about));
    QVERIFY2(about.endsWith(QStringLiteral("|information|Tovelinについて)")), qPrintable(about));
    const QStringList lines = text.split(u'\n');
    // Four lines: the version first, then one naming the project, another, and last the README
    // path.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].contains(QStringLiteral("Tovelin project")));
    // Run from its build, the program names the checkout's README.
    QCOMPARE(lines[3], QDir(QStringLiteral(TOVELIN_SOURCE_DIR)).filePath(QStringLiteral("README.md")));
}

void Form1Test::loadFailureShowsOnlyTheMessage_data()
{
    QTest::addColumn<bool>("listExists");
    QTest::addColumn<QByteArray>("listBytes");
    QTest::addColumn<QString>("folderName");

    QTest::newRow("no plovane.dat") << false << QByteArray() << "";
    // A folder name written in markup reaches the message, which is compared as text.
    QTest::newRow("no plovane.dat, in a folder named in markup")
        << false << QByteArray() << "<h1><font color=red>当せん番号";
    QTest::newRow("an empty plovane.dat") << true << QByteArray() << "";
    QStringList tooMany{Title};
    // 31 entries, 七等 1 to 七等 9 then 0 in turn, written in cp932.
    for (int n = 1; n <= 31; ++n)
        tooMany << QStringLiteral("七等 %1").arg(n % 10);
    QTest::newRow("31 entries") << true << cp932Lines(tooMany) << "";
}

void Form1Test::loadFailureShowsOnlyTheMessage()
{
    QFETCH(bool, listExists);
    QFETCH(QByteArray, listBytes);
    QFETCH(QString, folderName);
    // QTemporaryDir replaces XXXXXX to make the name unique.
    QTemporaryDir emptyFolder(QDir::temp().filePath(folderName + QStringLiteral("XXXXXX")));
    folder_ = std::make_unique<ListFolder>(listBytes);
    const QString folder = listExists ? folder_->path() : emptyFolder.path();
    CheckState state;
    RecordingView view;
    // Loading on its own gives the expected message, and must fail for every row.
    const std::optional<LoadError> error = loadWinningList(QFile::encodeName(folder), state, view);
    QVERIFY(error);
    QDir::setCurrent(folder);
    form_ = std::make_unique<Form1>(sounds_);
    bool mainWindowShown = false;
    // Records whether the main window was already visible when the box opened.
    const ModalCloser closer([&](QWidget *modal) {
        mainWindowShown = form_->isVisible();
        return describeModal(modal);
    });

    // Form_Load returns false, so the main window is never shown.
    QVERIFY(!form_->Form_Load());

    // A missing list is told in the box that offers to make one; its first
    // button, 終了, ends the program as the message of any other failure does.
    const QString message = error->message.split(u'\n').join(u'/');
    // A missing list gets a warning box with the extra hint, reported as not having a single OK
    // button. Every other failure gets a critical box with the message alone.
    const QString shown = listExists
        ? QStringLiteral("QMessageBox(%1|critical|Tovelin)").arg(message)
        : QStringLiteral("QMessageBox(%1//当せん番号の発表を貼り付けて一覧を作るか、見本を使うか、"
                         "plovane.dat のあるフォルダを選んで下さい。|warning|Tovelin|not one OK button)")
              .arg(message);
    QCOMPARE(closer.seen(), QStringList{shown});
    QVERIFY(!mainWindowShown);
    QVERIFY(!form_->isVisible());
}

void Form1Test::listWarningsShowOnceOverTheWindow()
{
    bool mainWindowShown = false;
    // Starts as RichText, so the check fails unless a message box is seen.
    Qt::TextFormat format = Qt::RichText;
    const ModalCloser closer([&](QWidget *modal) {
        // form_ may still be null if a box opens while it is being built.
        mainWindowShown = form_ && form_->isVisible();
        if (const auto *box = qobject_cast<QMessageBox *>(modal))
            format = box->textFormat();
        return describeModal(modal);
    });

    QVERIFY(open(ListA + QStringList{QStringLiteral("七等6"), QStringLiteral("<b>六等</b>56")}));

    QTRY_COMPARE_WITH_TIMEOUT(closer.seen().size(), 1, 5000);
    const QString box = closer.seen().constFirst();
    QVERIFY2(box.startsWith(QStringLiteral("QMessageBox(plovane.dat に")), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("/8行目: 「七等6」は")), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("/9行目: 「<b>六等</b>56」は")), qPrintable(box));
    QVERIFY2(box.contains(QStringLiteral("tovelin-cli lint")), qPrintable(box));
    QVERIFY2(box.endsWith(QStringLiteral("|warning|plovane.dat の確認)")), qPrintable(box));
    // The box opens over the visible window, and its text is plain, so the quoted tags show as
    // written.
    QVERIFY(mainWindowShown);
    QCOMPARE(format, Qt::PlainText);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form_->Text1, 5000);

    // The check goes on with the list as loaded, and the box does not come back.
    QTest::keyClick(form_->Text1, Qt::Key_6);
    // Showing the window again must not bring the warnings back.
    form_->hide();
    form_->show();
    QTest::qWait(50);
    // The second modal seen is the prize dialog, not a repeated warnings box.
    QCOMPARE(closer.seen().mid(1, 1), QStringList{QStringLiteral("Form2(七等)")});
    QVERIFY(closer.seen().filter(QStringLiteral("plovane.dat の確認")).size() == 1);
}

void Form1Test::listWithoutWarningsShowsNoBox_data()
{
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("a clean list") << ListA;
    // Full-width digits and an ideographic space give notes only, which raise no box.
    QTest::newRow("a list with notes only") << QStringList{QStringLiteral("１等 ６"), QStringLiteral("七等　6")};
}

void Form1Test::listWithoutWarningsShowsNoBox()
{
    QFETCH(QStringList, entries);
    const ModalCloser closer;

    QVERIFY(open(entries));
    // Gives any box time to open before checking that none did.
    QTest::qWait(50);

    QVERIFY(closer.seen().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form_->Text1);
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
