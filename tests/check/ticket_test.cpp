// SPDX-License-Identifier: MIT
#include "check/check_state.h"
#include "check/ticket.h"
#include "tests/support/check_keys.h"
#include "tests/support/list_fixture.h"
#include "tests/support/lists.h"

#include <QTest>

#include <algorithm>

// Qt Test pairs each `_data` slot with the slot of the same name: the `_data` slot builds a table,
// and the test slot runs once per row, reading that row's columns with QFETCH. Every slot here
// calls parseTicketRun or prizesOf directly, with no process or GUI in between.
class TicketTest : public QObject {
    Q_OBJECT

private slots:
    void readsTickets_data();
    void readsTickets();
    void refusesNonTickets_data();
    void refusesNonTickets();
    void showsRefusedTextSafely_data();
    void showsRefusedTextSafely();
    void typesTicketsAsAUserWould_data();
    void typesTicketsAsAUserWould();
    void typesAOneDigitGroupAsPrinted_data();
    void typesAOneDigitGroupAsPrinted();
};

// Each row gives the typed text, the group as a string, the first and last ticket number, and how
// the first ticket is shown. A single ticket is shown as typed but with full-width characters
// narrowed. A range is shown in the 組 form with a two-digit group, whatever separators were typed.
void TicketTest::readsTickets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("firstShown");

    QTest::newRow("group with 組") << QStringLiteral("45組123456") << "45" << 123456 << 123456 << QStringLiteral("45組123456");
    QTest::newRow("group with a hyphen") << QStringLiteral(" 45-123456 ") << "45" << 123456 << 123456 << QStringLiteral("45-123456");
    // A number with no group leaves the group empty. The leading zero is dropped from the integer
    // (12345) but comes back in the shown form as six digits.
    QTest::newRow("number alone") << QStringLiteral("012345") << "" << 12345 << 12345 << QStringLiteral("012345");
    QTest::newRow("full-width digits") << QStringLiteral("４５組１２３４５６") << "45" << 123456 << 123456 << QStringLiteral("45組123456");
    QTest::newRow("range with 組") << QStringLiteral("45組123450-123459") << "45" << 123450 << 123459 << QStringLiteral("45組123450");
    // The shown form turns the hyphen into 組 and pads the group to "07". Zero through 9999 is
    // exactly 10000 tickets, which is the largest range accepted (compare "range too long" below).
    QTest::newRow("range with hyphens") << QStringLiteral("7-000000-009999") << "07" << 0 << 9999 << QStringLiteral("07組000000");
    QTest::newRow("range of one") << QStringLiteral("7組000001-000001") << "07" << 1 << 1 << QStringLiteral("07組000001");
    // The group is stored padded as "07" so that it matches the list, yet a single ticket keeps
    // the one digit it was typed with when shown.
    QTest::newRow("group of one digit, as the ticket prints it") << QStringLiteral("7組123456") << "07" << 123456 << 123456 << QStringLiteral("7組123456");
    QTest::newRow("group of three digits") << QStringLiteral("118-172951") << "118" << 172951 << 172951 << QStringLiteral("118-172951");
    QTest::newRow("space after 組") << QStringLiteral("118組 172951") << "118" << 172951 << 172951 << QStringLiteral("118組 172951");
    QTest::newRow("space after the hyphen") << QStringLiteral("118- 172951") << "118" << 172951 << 172951 << QStringLiteral("118- 172951");
    // The ideographic space after 組 is narrowed to one ASCII space in the shown form, just as
    // full-width digits are narrowed.
    QTest::newRow("full-width space after 組") << QStringLiteral("118組　172951") << "118" << 172951 << 172951 << QStringLiteral("118組 172951");
    // In a range, the space after 組 is dropped from the shown form, unlike the single-ticket row
    // above.
    QTest::newRow("space after 組 in a range") << QStringLiteral("118組 172950-172959") << "118" << 172950 << 172959 << QStringLiteral("118組172950");
    QTest::newRow("range without a group") << QStringLiteral("153825-153829") << "" << 153825 << 153829 << QStringLiteral("153825");
    QTest::newRow("range of a three-digit group with hyphens") << QStringLiteral("118-172950-172959") << "118" << 172950 << 172959 << QStringLiteral("118組172950");
    // The full-width hyphen, U+2212 minus and the katakana long-vowel mark are all read as a
    // hyphen and shown as "-".
    QTest::newRow("full-width hyphen") << QStringLiteral("４５－１２３４５６") << "45" << 123456 << 123456 << QStringLiteral("45-123456");
    QTest::newRow("minus sign") << QStringLiteral("45\u2212123456") << "45" << 123456 << 123456 << QStringLiteral("45-123456");
    QTest::newRow("long-vowel mark") << QStringLiteral("45ー123456") << "45" << 123456 << 123456 << QStringLiteral("45-123456");
    QTest::newRow("full-width range without a group") << QStringLiteral("１５３８２５ー１５３８２９") << "" << 153825 << 153829 << QStringLiteral("153825");
    // Wave dashes, full-width or not, are accepted only between the two ends of a range. "wave
    // dash after the group" among the refusals shows they do not separate a group.
    QTest::newRow("range with a full-width wave dash") << QStringLiteral("45組123450～123459") << "45" << 123450 << 123459 << QStringLiteral("45組123450");
    QTest::newRow("range with a wave dash") << QStringLiteral("123450〜123459") << "" << 123450 << 123459 << QStringLiteral("123450");
}

// The parse must succeed: on refusal QVERIFY2 prints the parser's own error text. Only the first
// ticket's shown form is compared, through run->shown(first).
void TicketTest::readsTickets()
{
    QFETCH(QString, text);
    QFETCH(QString, group);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, firstShown);
    QString error;

    const auto run = parseTicketRun(text, &error);

    QVERIFY2(run, qPrintable(error));
    QCOMPARE(run->group, group);
    QCOMPARE(run->first, first);
    QCOMPARE(run->last, last);
    QCOMPARE(run->shown(first), firstShown);
}

// "says" is a fragment the error must contain. The rows use three messages: not a ticket, a range
// running backwards, and a range over 10000 tickets.
void TicketTest::refusesNonTickets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");

    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("券の番号ではありません");
    // Five digits after a group are refused, even though "012345" alone is read. The number must
    // be six digits.
    QTest::newRow("five-digit number") << QStringLiteral("45組12345") << QStringLiteral("券の番号ではありません");
    QTest::newRow("seven-digit number") << QStringLiteral("1234567") << QStringLiteral("券の番号ではありません");
    QTest::newRow("組 without a group") << QStringLiteral("組123456") << QStringLiteral("券の番号ではありません");
    QTest::newRow("doubled hyphen") << QStringLiteral("123450--123459") << QStringLiteral("券の番号ではありません");
    QTest::newRow("wave dash after the group") << QStringLiteral("45～123456") << QStringLiteral("券の番号ではありません");
    QTest::newRow("open range") << QStringLiteral("45組123456-") << QStringLiteral("券の番号ではありません");
    QTest::newRow("range backwards") << QStringLiteral("45組123459-123450") << QStringLiteral("大きくなっています");
    // 110000 - 100000 + 1 = 10001 tickets, one more than the accepted 0 to 9999 range, so this row
    // is refused for its length.
    QTest::newRow("range too long") << QStringLiteral("45組100000-110000") << QStringLiteral("10000枚まで");
    QTest::newRow("group of four digits") << QStringLiteral("1234組123456") << QStringLiteral("券の番号ではありません");
    QTest::newRow("six-digit group") << QStringLiteral("153825組153829") << QStringLiteral("券の番号ではありません");
    // Exactly one space is allowed after 組 (see "space after 組" in readsTickets), so two spaces
    // are refused.
    QTest::newRow("two spaces after 組") << QStringLiteral("118組  172951") << QStringLiteral("券の番号ではありません");
    QTest::newRow("space before 組") << QStringLiteral("118 組172951") << QStringLiteral("券の番号ではありません");
    QTest::newRow("space inside the number") << QStringLiteral("118組172 951") << QStringLiteral("券の番号ではありません");
    QTest::newRow("range without a group backwards") << QStringLiteral("153829-153825") << QStringLiteral("大きくなっています");
    QTest::newRow("range without a group too long") << QStringLiteral("100000-110000") << QStringLiteral("10000枚まで");
    // Only ASCII and full-width digits count. Circled and superscript digits are refused, as is
    // the half-width katakana long-vowel mark, although its full-width form is read as a hyphen.
    QTest::newRow("circled digits") << QStringLiteral("①⓪⑦組①⑤③⑧②⑧") << QStringLiteral("券の番号ではありません");
    QTest::newRow("superscript digit") << QStringLiteral("45組12345²") << QStringLiteral("券の番号ではありません");
    QTest::newRow("half-width long-vowel mark") << QStringLiteral("45ｰ123456") << QStringLiteral("券の番号ではありません");
}

void TicketTest::showsRefusedTextSafely_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("NUL before digits, four hex digits always") << QStringLiteral("12") + QChar(0) + QStringLiteral("34")
                                                               << QStringLiteral("「12\\u000034」");
    QTest::newRow("CR and tab") << QStringLiteral("12\r3\t4") << QStringLiteral("「12\\r3\\t4」");
    QTest::newRow("escape and delete") << QStringLiteral("\x1b[2J\x7f") << QStringLiteral("「\\u001B[2J\\u007F」");
    QTest::newRow("a backslash is doubled") << QStringLiteral("12\\u0000") << QStringLiteral("「12\\\\u0000」");
    QTest::newRow("a right-to-left override") << QStringLiteral("45組\u202E123456") << QStringLiteral("「45組\\u202E123456」");
    QTest::newRow("a format character beyond U+FFFF") << QStringLiteral("6\U000E0001") << QStringLiteral("「6\\U000E0001」");
    // 200 characters are shown whole; the "は" after 」 proves no ellipsis was added.
    QTest::newRow("200 characters whole") << QString(200, u'x') << QStringLiteral("「%1」は").arg(QString(200, u'x'));
    // At 201 characters only the first 40 are shown, followed by … and a note that the text
    // exceeds 200 characters.
    QTest::newRow("201 characters by their first 40")
        << QString(201, u'x') << QStringLiteral("「%1…」は券の番号ではありません（200文字を超えています）").arg(QString(40, u'x'));
    // 39 x's followed by emoji put a surrogate pair at the 40th character. The cut keeps the whole
    // emoji rather than half of it.
    QTest::newRow("a pair at the cut stays whole")
        << QString(39, u'x') + emoji.repeated(200) << QStringLiteral("「%1%2…」").arg(QString(39, u'x'), emoji);
    // 200 emoji are 400 UTF-16 units but are still shown whole, so the 200 limit counts
    // characters, not units.
    QTest::newRow("200 characters of surrogate pairs whole")
        << emoji.repeated(200) << QStringLiteral("「%1」は").arg(emoji.repeated(200));
}

// A refused text is shown with its control characters written out, and a
// long one only by its start, so that the report is short and plain.
void TicketTest::showsRefusedTextSafely()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QString error;

    QVERIFY(!parseTicketRun(text, &error));

    QVERIFY2(error.contains(shown), qPrintable(error));
    // Scans every UTF-16 unit of the whole message, not only the quoted text, so the message's own
    // wording must hold no control or format character either.
    QVERIFY(!std::any_of(error.begin(), error.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    }));
}

void TicketTest::refusesNonTickets()
{
    QFETCH(QString, text);
    QFETCH(QString, says);
    QString error;

    QVERIFY(!parseTicketRun(text, &error));

    QVERIFY2(error.contains(says), qPrintable(error));
    // Each refused row is under 200 characters and holds nothing that gets escaped, so the text
    // must appear in 「」 exactly as given.
    QVERIFY(error.contains(QStringLiteral("「%1」").arg(text)));
}

// "prizes" lists every prize the ticket is told, in the order told; an empty list means a miss.
// List A comes from the test support code.
void TicketTest::typesTicketsAsAUserWould_data()
{
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QStringList>("prizes");

    QTest::newRow("the 一等 ticket") << "45組123456" << QStringList{"七等", "六等", "一等"};
    QTest::newRow("another group wins the put-off 組違") << "46組123456" << QStringList{"七等", "六等", "組違"};
    // A different group whose last digit matches, 15 against 45, still counts as 組違.
    QTest::newRow("group ending in the same digit: 組違") << "15組123456" << QStringList{"七等", "六等", "組違"};
    // With no group typed, the ticket ends on Enter and gets the same prizes as a ticket from
    // another group.
    QTest::newRow("no group ends with Enter") << "123456" << QStringList{"七等", "六等", "組違"};
    QTest::newRow("前後") << "45組123455" << QStringList{"前後"};
    QTest::newRow("前後 above") << "45組123457" << QStringList{"前後"};
    // 前後 applies only within the 一等 group, so 46組123457 wins nothing, although 45組123457 wins 前後.
    QTest::newRow("前後 of another group") << "46組123457" << QStringList{};
    QTest::newRow("last digit only") << "45組654326" << QStringList{"七等"};
    QTest::newRow("miss") << "45組123451" << QStringList{};
    QTest::newRow("miss on the group") << "55組123455" << QStringList{};
}

// Each ticket on list A is told every prize it wins, and the check ends
// reset for the next one.
void TicketTest::typesTicketsAsAUserWould()
{
    QFETCH(QString, ticket);
    QFETCH(QStringList, prizes);
    LoadedList list = loadEntries(ListA);

    QCOMPARE(prizesOf(list.state, ticket), prizes);

    // The reset state has DigitPos at 1, not 0. The trace of a freshly loaded list reports the
    // same value.
    QCOMPARE(list.state.DigitPos, 1);
    QVERIFY(list.state.TypedText.isEmpty());
}

void TicketTest::typesAOneDigitGroupAsPrinted_data()
{
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QStringList>("prizes");

    // The list writes its groups as 07組, while the tickets here use either one digit or two.
    QTest::newRow("the 一等 ticket") << "7組183045" << QStringList{"一等"};
    QTest::newRow("前後") << "7-183044" << QStringList{"前後"};
    // 17 merely ends in 7, so the 07組 一等 entry does not match; only the group-less 組違 entry does.
    QTest::newRow("組違 in group 17") << "17組183045" << QStringList{"組違"};
    // The list's own 7組 entry, written with one digit, still matches a ticket typed as 7組.
    QTest::newRow("組下1ケタ still agrees") << "7組100000" << QStringList{"二等"};
}

// Tickets of groups below 10 print two digits (07組), as the list has them;
// written with one digit, the ticket still wins the 07組 entries.
void TicketTest::typesAOneDigitGroupAsPrinted()
{
    QFETCH(QString, ticket);
    QFETCH(QStringList, prizes);
    LoadedList list = loadEntries({QStringLiteral("一等 07組183045"), QStringLiteral("前後 07組183044"),
                                   QStringLiteral("組違 183045"), QStringLiteral("二等 7組100000")});

    QCOMPARE(prizesOf(list.state, ticket), prizes);
}

// QTEST_APPLESS_MAIN runs the tests without creating any application object. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TicketTest)
#include "ticket_test.moc"
