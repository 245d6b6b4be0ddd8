// SPDX-License-Identifier: MIT
#include "ui/form1.h"

#include "check/effect_player.h"
#include "check/entries_still_agreeing.h"
#include "check/key_code.h"
#include "check/key_handler.h"
#include "check/prize_amount.h"
#include "check/silent_view.h"
#include "check/ticket.h"
#include "ui/draggable_label.h"
#include "ui/elided_label.h"
#include "ui/first_start.h"
#include "ui/fitted_title.h"
#include "ui/form2.h"
#include "ui/input_box.h"
#include "ui/installed_files.h"
#include "ui/japanese_fonts.h"
#include "ui/palette_colour.h"
#include "ui/static_text_label.h"
#include "ui/paste_window.h"
#include "ui/start_failure.h"
#include "ui/twips.h"
#include "ui/winning_tickets_window.h"
#include "winlist/list_findings.h"
#include "winlist/shown_field.h"
#include "winlist/winning_list_loader.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <initializer_list>
#include <utility>

namespace {

constexpr int ClientWidthTwips = 4575;
constexpr int ClientHeightTwips = 6375;
constexpr int InputLimit = 12;

constexpr int TitleLeftTwips = 2160;
constexpr int TitlePixelSize = 16;  // 12 points
// A long title is drawn smaller down to 9 points before it is elided.
constexpr int SmallestTitlePixelSize = 12;

// The mark of an entry still in play: pale yellow behind black text, a
// contrast of about 20:1 whatever the desktop's colours.
const QColor MarkBackground(255, 255, 160);
const QColor MarkText(0, 0, 0);

// Asks the window to mark the entries still in play.
const QEvent::Type MarksDue = QEvent::Type(QEvent::registerEventType());

// The about box: the version, who made it and when, and where the README
// that tells how to use it stands.
QString aboutText()
{
    const QString readme = readmeFile();
    return QStringLiteral("Tovelin Ver" TOVELIN_VERSION_TEXT "\r"
                          "Tovelin project 2026年12月\r"
                          "使い方と当せん番号ファイルの書き方は README にあります:\r")
           + (readme.isEmpty() ? QStringLiteral("Tovelin のソースの README.md") : readme);
}

QMessageBox::Icon messageBoxIcon(int icon)
{
    switch (icon) {
    case CheckView::ExclamationIcon: return QMessageBox::Warning;
    case CheckView::InformationIcon: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The title and the listing of a list being loaded, kept until it has loaded.
class ShownList : public SilentView {
public:
    void SetLabel5(const QString &text) override { title = text; }
    void SetText2(const QString &text) override { listing = text; }

    QString title;
    QString listing;
};

// The listing as Text2 shows it: each CR LF ends a line, and every other
// character that shows nothing is made visible (a lone CR or LF too).
QString shownListing(const QString &listing)
{
    QStringList lines = listing.split(QStringLiteral("\r\n"));
    for (QString &line : lines)
        line = visibleText(line);
    return lines.join(u'\n');
}

// A message box breaks its lines at CR, alone or before LF.
QString withLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

}  // namespace

Form1::Form1(EffectPlayer &effects, QWidget *parent)
    : QMainWindow(parent),
      Label5(new DraggableLabel),
      Text2(new QPlainTextEdit),
      Label3(new StaticTextLabel(QStringLiteral("下"))),
      Label4(new QLabel(QStringLiteral("1"))),
      Label2(new StaticTextLabel(QStringLiteral("桁を下のボックスに入力して下さい"))),
      Text1(new InputBox),
      File0(menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"))),
      importAction(File0->addAction(QStringLiteral("当せん番号の取り込み(&I)..."))),
      File1(File0->addAction(QStringLiteral("終了(&E)"))),
      Help0(menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"))),
      Help1(Help0->addAction(QStringLiteral("バージョン情報(&A)..."))),
      winningTicketsAction(new QAction(QStringLiteral("当せんした券(&W)..."), this)),
      prompt(new QLabel),
      sessionTotal(new ElidedLabel),
      effects_(effects)
{
    setWindowTitle(QStringLiteral("Tovelin"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/tovelin-16.png"));
    icon.addFile(QStringLiteral(":/icons/tovelin-32.png"));
    setWindowIcon(icon);
    setAccessibleDescription(QStringLiteral("宝くじの券の番号を当せん番号と照らし合わせます"));

    placeControls();

    Text1->setKeyPressHandler([this](qint16 &KeyAscii) { Text1_KeyPress(KeyAscii); });
    Text1->setPasteHandler([this](const QString &text) { pasteTicket(text); });
    Text2->installEventFilter(this);
    File0->insertAction(File1, winningTicketsAction);
    File0->insertSeparator(File1);
    connect(importAction, &QAction::triggered, this, &Form1::openPasteWindow);
    connect(winningTicketsAction, &QAction::triggered, this, &Form1::showWinningTickets);
    connect(File1, &QAction::triggered, this, &Form1::File1_Click);
    connect(Help1, &QAction::triggered, this, &Form1::Help1_Click);

    // The controls in the system's face take its missing Japanese characters
    // from the Gothic face of the window's own controls.
    for (QWidget *systemFaced : std::initializer_list<QWidget *>{menuBar(), File0, Help0, prompt, sessionTotal})
        systemFaced->setFont(withGothicFallback(systemFaced->font()));
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setAccessibleName(QStringLiteral("案内"));
    statusBar()->addWidget(prompt, 1);
    sessionTotal->setObjectName(QStringLiteral("sessionTotal"));
    sessionTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addPermanentWidget(sessionTotal);
    statusBar()->setSizeGripEnabled(false);
    showSessionTotal();

    // The status bar adds its height below the designed client area.
    const QSize client(pixelsOfTwips(ClientWidthTwips), pixelsOfTwips(ClientHeightTwips));
    resize(client.width(),
           client.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
}

// Every control has a fixed place in a plain client area: no layout, so
// resizing the window moves nothing.
void Form1::placeControls()
{
    auto *client = new QWidget;
    setCentralWidget(client);
    const std::pair<QWidget *, const char *> controls[] = {
        {Label5, "Label5"}, {Text2, "Text2"},   {Label3, "Label3"},
        {Label4, "Label4"}, {Label2, "Label2"}, {Text1, "Text1"},
    };
    for (const auto &[control, name] : controls) {
        control->setParent(client);
        control->setObjectName(QLatin1StringView(name));
    }

    Label5->setGeometry(rectOfTwips(TitleLeftTwips, 120, 225, 300));
    Label5->setFont(minchoFont(TitlePixelSize, QFont::Bold));
    Label5->setTextFormat(Qt::PlainText);
    Label5->setAccessibleDescription(QStringLiteral("当せん番号の題名"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label5->setLineWidth(1);
    setPaletteColour(Label5, QPalette::WindowText, QColor(255, 255, 0));
    setPaletteColour(Label5, QPalette::Window, QColor(0, 0, 0));
    Label5->setAutoFillBackground(true);

    Text2->setGeometry(rectOfTwips(120, 600, 4335, 4215));
    Text2->setFont(minchoFont(16, QFont::Bold));
    Text2->setReadOnly(true);
    Text2->setAccessibleName(QStringLiteral("当せん番号の一覧"));
    Text2->setAccessibleDescription(QStringLiteral("1行に1つ、賞の名前と当せん番号"));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPaletteColour(Text2, QPalette::Text, QColor(0, 0, 0));
    setPaletteColour(Text2, QPalette::Base, QColor(192, 192, 192));

    Label3->setGeometry(rectOfTwips(360, 5040, 255, 255));
    Label3->setFont(gothicFont(15, QFont::Normal));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label4->setGeometry(rectOfTwips(600, 5040, 375, 255));
    Label4->setFont(gothicFont(15, QFont::Normal));
    Label4->setTextFormat(Qt::PlainText);
    Label4->setAccessibleDescription(QStringLiteral("次に入力する数字が券の番号の右から何桁目か"));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setPaletteColour(Label4, QPalette::WindowText, QColor(255, 0, 0));

    Label2->setGeometry(rectOfTwips(960, 5040, 3255, 255));
    Label2->setFont(gothicFont(15, QFont::Normal));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Text1->setGeometry(rectOfTwips(840, 5520, 2895, 630));
    Text1->setFont(minchoFont(32, QFont::Bold));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A ticket stays on one line; when it is wider than the box, the caret at
    // its start, where the next digit appears, stays in view.
    Text1->setLineWrapMode(QTextEdit::NoWrap);
    QTextOption rightAligned = Text1->document()->defaultTextOption();
    rightAligned.setAlignment(Qt::AlignRight);
    Text1->document()->setDefaultTextOption(rightAligned);
    // No margin inside the box, so that a ticket with a two-digit group such
    // as 45組123456 fits in the designed size in the IPA face as well; a
    // longer one is drawn smaller.
    Text1->document()->setDocumentMargin(0);
    Text1->setMaxLength(InputLimit);
    Text1->setAccessibleName(QStringLiteral("券の番号"));
    describeNextDigit();

    setTabOrder(Text1, Text2);
    Text1->setFocus();
}

bool Form1::Form_Load()
{
    QList<ListField> fields;
    ListDecoding decoding;
    std::optional<LoadError> error = loadWinningList(QByteArrayLiteral("."), state_, *this, &fields, &decoding);
    // The box offered without a list tells the failure itself.
    while (error && error->kind == LoadError::Kind::FileNotFound) {
        if (!offerFirstStart(error->message))
            return false;
        error = loadWinningList(QByteArrayLiteral("."), state_, *this, &fields, &decoding);
    }
    if (!error) {
        listWarnings_ = listWarningsText(findListSlips(fields, decoding));
        findEntryLines(fields);
        return true;
    }
    showStartFailure(error->message);
    return false;
}

// The title and the listing show every invisible character (a direction
// override, a zero-width space, a control character) visibly, so that they
// read in the order the check compares; the listing's own CR LF still ends
// its lines. The title's place runs from its left edge to the client area's
// right edge.
void Form1::SetLabel5(const QString &text)
{
    showFittedTitle(*Label5, visibleText(text), minchoFont(TitlePixelSize, QFont::Bold),
                    pixelsOfTwips(ClientWidthTwips - TitleLeftTwips), SmallestTitlePixelSize);
}

void Form1::SetText2(const QString &text)
{
    Text2->setPlainText(shownListing(text));
}

void Form1::SetText1(const QString &text)
{
    Text1->setPlainText(text);
    session_.inputShown(state_.TicketsStarted, text);
}

void Form1::SetLabel4(const QString &text)
{
    Label4->setText(text);
    describeNextDigit();
}

void Form1::SetPrompt(const QString &text)
{
    prompt->setText(text);
    describeNextDigit();
}

void Form1::SoundBeep()
{
    QApplication::beep();
}

void Form1::ShowPrizeDialog(const QString &prizeName)
{
    session_.prizeAnnounced(state_.TicketsStarted, prizeName, QDateTime::currentDateTime());
    showSessionTotal();
    Form2 dialog(this);
    dialog.setPrizeName(prizeName);
    dialog.exec();
}

void Form1::ShowMessageBox(const QString &text, int icon, const QString &title)
{
    QMessageBox box(messageBoxIcon(icon), title, withLineBreaks(text), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The warnings wait for the event loop, so that the box opens over a main
// window already on the screen.
void Form1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!listWarnings_.isEmpty())
        QTimer::singleShot(0, this, [this, text = std::exchange(listWarnings_, {})] {
            ShowMessageBox(text, CheckView::ExclamationIcon, QStringLiteral("plovane.dat の確認"));
        });
}

bool Form1::event(QEvent *event)
{
    // Queued, so that a modal window opened right after another has closed
    // keeps the focus it was given.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowUnblocked)
        QMetaObject::invokeMethod(this, &Form1::takeBackFocus, Qt::QueuedConnection);
    if (event->type() == MarksDue) {
        marksDue_ = false;
        markEntriesStillAgreeing();
        describeNextDigit();
        return true;
    }
    return QMainWindow::event(event);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text2 && event->type() == QEvent::FocusIn)
        Text2_GotFocus();
    return QMainWindow::eventFilter(watched, event);
}

void Form1::Text1_KeyPress(qint16 &KeyAscii)
{
    ::Text1_KeyPress(state_, *this, effects_, KeyAscii);
    // The digit and the counter come first: the window's repaint that the key
    // has asked for waits at low priority, and the marks are posted after it,
    // so they are drawn a moment later in a repaint of their own.
    if (!std::exchange(marksDue_, true))
        QCoreApplication::postEvent(this, new QEvent(MarksDue), Qt::LowEventPriority);
}

// A paste or a drop is one ticket or nothing, so that a long text can
// neither run the check for minutes nor open a dialog per character: a
// ticket as tovelin-cli check reads it is typed key by key as check types it,
// after a ticket under way has been ended as any key that is no digit ends
// it; anything else, a range of tickets too, only beeps.
void Form1::pasteTicket(const QString &text)
{
    QString notATicket;
    const std::optional<TicketRun> ticket = parseTicketRun(text, &notATicket);
    if (!ticket || ticket->isRange) {
        SoundBeep();
        return;
    }
    const auto typeKey = [this](qint16 KeyAscii) { Text1_KeyPress(KeyAscii); };
    if (state_.DigitPos != 1)
        typeKey(EnterKey);
    typeTicket(state_, ticket->group, ticket->first, typeKey);
}

// Focus arriving in the listing goes straight back to the input box, so every
// key the user types reaches the check.
void Form1::Text2_GotFocus()
{
    Text1->setFocus();
}

// A screen reader names the digit asked for, which the counter line shows in
// three labels, with how many entries still agree in the middle of a ticket,
// and hears the prompt with it, since the focus stays in Text1.
void Form1::describeNextDigit()
{
    const QString counter = Label4->text();
    QString name = QStringLiteral("次は右から%1桁目").arg(counter);
    QString description = QStringLiteral("券の番号を最後の桁から1桁ずつ入力します。次は右から%1桁目です。").arg(counter);
    if (state_.DigitPos > 1) {
        const QString agreeing = QStringLiteral("あと %1 件一致").arg(markedEntries_.size());
        name += u'、' + agreeing;
        description += agreeing + u'。';
    }
    Label4->setAccessibleName(name);
    if (!prompt->text().isEmpty())
        description += prompt->text() + u'。';
    Text1->setAccessibleDescription(description);
}

// The listing holds each entry's field and CR LF, so each entry takes in
// Text2 what the field and its CR LF are shown as: a field written over
// several lines is found whole, and one with invisible characters at their
// visible length. Each entry's text is taken with the line break after it,
// so that its mark runs to the right edge.
void Form1::findEntryLines(const QList<ListField> &fields)
{
    entryLines_.clear();
    int position = 0;
    for (qsizetype place = 1; place <= state_.TousenSu; ++place) {
        QTextCursor cursor(Text2->document());
        cursor.setPosition(position);
        position += int(shownListing(fields[place].text + QStringLiteral("\r\n")).size());
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        entryLines_ << cursor;
    }
}

// The lines are marked, across the listing's width, only when the entries in
// play have changed: a key that keeps them leaves the listing undrawn.
void Form1::markEntriesStillAgreeing()
{
    QList<int> entries = entriesStillAgreeing(state_);
    if (entries == markedEntries_)
        return;
    markedEntries_ = std::move(entries);
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(MarkBackground);
    mark.format.setForeground(MarkText);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    QList<QTextEdit::ExtraSelection> marks;
    for (const int place : std::as_const(markedEntries_)) {
        mark.cursor = entryLines_[place - 1];
        marks << mark;
    }
    Text2->setExtraSelections(marks);
}

void Form1::showSessionTotal()
{
    sessionTotal->setText(QStringLiteral("当せん %1枚　合計 %2円")
                              .arg(session_.winningTickets().size())
                              .arg(yenText(session_.totalYen())));
    QString note;
    if (const int withoutAmount = session_.prizesWithoutAmount(); withoutAmount > 0)
        note = QStringLiteral("賞の名前に金額のない当せん %1件は合計に入っていません").arg(withoutAmount);
    sessionTotal->setToolTip(note);
    sessionTotal->setAccessibleDescription(note);
}

// Window-modal and left open: the main window takes no key until it closes.
void Form1::showWinningTickets()
{
    auto *window = new WinningTicketsWindow(session_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

// Without a window manager nobody else gives the focus back to the window
// once a modal window over it has closed.
void Form1::takeBackFocus()
{
    if (!isVisible() || QApplication::activeModalWidget())
        return;
    if (!isActiveWindow())
        activateWindow();
    Text1->setFocus();
}

void Form1::openPasteWindow()
{
    PasteWindow window(QByteArrayLiteral("."), this);
    if (window.exec() == QDialog::Accepted)
        loadImportedList();
}

// An import is the one time the list is read again: the check starts anew
// on the list just written. Should it not load, the list in use stays.
void Form1::loadImportedList()
{
    CheckState loaded;
    ShownList shown;
    QList<ListField> fields;
    if (const std::optional<LoadError> error = loadWinningList(QByteArrayLiteral("."), loaded, shown, &fields)) {
        ShowMessageBox(error->message, CheckView::ExclamationIcon, QStringLiteral("Tovelin"));
        return;
    }
    // The session goes on: its tickets keep their numbers.
    loaded.TicketsStarted = state_.TicketsStarted;
    state_ = std::move(loaded);
    SetLabel5(shown.title);
    SetText2(shown.listing);
    findEntryLines(fields);
    markEntriesStillAgreeing();
    SetText1(QString());
    SetLabel4(QString::number(state_.DigitPos));
    SetPrompt(QString());
}

void Form1::File1_Click()
{
    QApplication::quit();
}

void Form1::Help1_Click()
{
    ShowMessageBox(aboutText(), CheckView::InformationIcon, QStringLiteral("Tovelinについて"));
}
