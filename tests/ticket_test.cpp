/*
 * Checks ParseTicketRun, which reads typed ticket text into a group and a first and last number,
 * and TypeTicket, which checks one ticket against a loaded prize list. Each test runs once per
 * data row. The rows cover accepted forms (組 or a hyphen, full-width digits, ranges), refused
 * forms with the words their error must hold, and typed tickets whose announced prizes are
 * compared with an expected list. Announced prizes are read, in order, from the ShowPrizeDialog
 * calls the view records.
 */
#include "check/check_state.h"
#include "cli/ticket.h"
#include "tests/list_fixture.h"

#include <QTest>

class TicketTest : public QObject {
    Q_OBJECT

private slots:
    void readsTickets_data();
    void readsTickets();
    void refusesNonTickets_data();
    void refusesNonTickets();
    void typesTicketsAsAUserWould_data();
    void typesTicketsAsAUserWould();
};

void TicketTest::readsTickets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("firstShown");

    QTest::newRow("group with 組") << QStringLiteral("45組123456") << "45" << 123456 << 123456 << QStringLiteral("45組123456");
    // Spaces around the text are dropped. A single number keeps its hyphen when shown, while a
    // range written with hyphens (below) is shown with 組.
    QTest::newRow("group with a hyphen") << QStringLiteral(" 45-123456 ") << "45" << 123456 << 123456 << QStringLiteral("45-123456");
    // Without a group the group is empty; the leading zero is kept when shown, though the number
    // read is 12345.
    QTest::newRow("number alone") << QStringLiteral("012345") << "" << 12345 << 12345 << QStringLiteral("012345");
    // Full-width digits come back as ASCII, both in the group and in the shown text.
    QTest::newRow("full-width digits") << QStringLiteral("４５組１２３４５６") << "45" << 123456 << 123456 << QStringLiteral("45組123456");
    QTest::newRow("range with 組") << QStringLiteral("45組123450-123459") << "45" << 123450 << 123459 << QStringLiteral("45組123450");
    QTest::newRow("range with hyphens") << QStringLiteral("7-000000-009999") << "7" << 0 << 9999 << QStringLiteral("7組000000");
    QTest::newRow("range of one") << QStringLiteral("7組000001-000001") << "7" << 1 << 1 << QStringLiteral("7組000001");
}

void TicketTest::readsTickets()
{
    QFETCH(QString, text);
    QFETCH(QString, group);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, firstShown);
    QString error;

    const auto run = ParseTicketRun(text, &error);

    QVERIFY2(run, qPrintable(error));
    QCOMPARE(run->group, group);
    QCOMPARE(run->first, first);
    QCOMPARE(run->last, last);
    // shown(first) must give the first ticket of the run written out in full.
    QCOMPARE(run->shown(first), firstShown);
}

void TicketTest::refusesNonTickets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");

    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("券の番号ではありません");
    // Numbers must have six digits, so both five and seven digits are refused.
    QTest::newRow("five-digit number") << QStringLiteral("45組12345") << QStringLiteral("券の番号ではありません");
    QTest::newRow("seven-digit number") << QStringLiteral("1234567") << QStringLiteral("券の番号ではありません");
    QTest::newRow("組 without a group") << QStringLiteral("組123456") << QStringLiteral("券の番号ではありません");
    QTest::newRow("doubled hyphen") << QStringLiteral("123450--123459") << QStringLiteral("券の番号ではありません");
    QTest::newRow("open range") << QStringLiteral("45組123456-") << QStringLiteral("券の番号ではありません");
    QTest::newRow("range backwards") << QStringLiteral("45組123459-123450") << QStringLiteral("大きくなっています");
    // 100000 to 110000 is 10001 tickets, one over the limit; the 000000-009999 row above holds
    // exactly 10000 and is accepted.
    QTest::newRow("range too long") << QStringLiteral("45組100000-110000") << QStringLiteral("10000枚まで");
}

void TicketTest::refusesNonTickets()
{
    QFETCH(QString, text);
    QFETCH(QString, says);
    QString error;

    QVERIFY(!ParseTicketRun(text, &error));

    QVERIFY2(error.contains(says), qPrintable(error));
    // Every error must also quote the whole input, exactly as typed, between 「 and 」.
    QVERIFY(error.contains(QStringLiteral("「%1」").arg(text)));
}

void TicketTest::typesTicketsAsAUserWould_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("prizes");

    // 123456 ends in 6 and in 56, so 七等 and 六等 are expected before 一等 for group 45.
    QTest::newRow("the 一等 ticket") << "45" << 123456 << QStringList{"七等", "六等", "一等"};
    // 一等 needs group 45; the 組違 entry lists 123456 without a group.
    QTest::newRow("another group wins the put-off 組違") << "46" << 123456 << QStringList{"七等", "六等", "組違"};
    QTest::newRow("no group ends with Enter") << "" << 123456 << QStringList{"七等", "六等", "組違"};
    // The 前後 entry 45組123455 is this ticket itself; endings 5 and 55 earn no digit prize.
    QTest::newRow("前後") << "45" << 123455 << QStringList{"前後"};
    // 654326 ends in 6 but not in 56, so only 七等 is announced.
    QTest::newRow("last digit only") << "45" << 654326 << QStringList{"七等"};
    QTest::newRow("miss") << "45" << 123451 << QStringList{};
    // Group 55 misses the 前後 entry for group 45, and 123455 ends in neither 6 nor 56.
    QTest::newRow("miss on the group") << "55" << 123455 << QStringList{};
}

void TicketTest::typesTicketsAsAUserWould()
{
    QFETCH(QString, group);
    QFETCH(int, number);
    QFETCH(QStringList, prizes);
    LoadedList list = LoadList(cp932Lines({QStringLiteral("題名"), QStringLiteral("一等 45組123456"),
                                           QStringLiteral("組違 123456"), QStringLiteral("前後 45組123455"),
                                           QStringLiteral("前後 45組123457"), QStringLiteral("七等 6"),
                                           QStringLiteral("六等 56")}));
    QVERIFY(!list.error);
    // Calls made while loading are cleared, so only those from TypeTicket are counted.
    list.view.clear();

    TypeTicket(list.state, list.view, list.view, group, number);

    QStringList announced;
    for (const QJsonObject &call : list.view.calls()) {
        if (call.value("op") == QStringLiteral("ShowPrizeDialog"))
            announced << call.value("name").toString();
    }
    QCOMPARE(announced, prizes);
    // Afterwards the typing state must be back at its start: DigitPos 1 and no typed text held.
    QCOMPARE(list.state.DigitPos, 1);
    QVERIFY(list.state.TypedText.isEmpty());
}

// No QApplication is made, since these tests use no widgets.
QTEST_APPLESS_MAIN(TicketTest)
#include "ticket_test.moc"
