// SPDX-License-Identifier: MIT
#include "check/session_record.h"
#include "check/silent_view.h"
#include "check/winning_tickets_csv.h"
#include "tests/support/check_keys.h"
#include "tests/support/list_fixture.h"
#include "tests/support/lists.h"

#include <QTest>

namespace {

// A fixed time lets rows compare exactly; rowsWithoutTime reports any row with another time.
const QDateTime Noon(QDate(2026, 12, 13), QTime(12, 0, 5));


// Keeps the session as the window does: from what the input box shows and
// the prizes announced, with the number of the ticket being typed, all at
// one time.
class SessionView : public SilentView {
public:
    // The state is held by reference and read at each call, so each input and prize is filed under
    // the ticket being typed at that moment; the state must outlive the view.
    explicit SessionView(const CheckState &state) : state_(state) {}

    void SetText1(const QString &text) override { record.inputShown(state_.TicketsStarted, text); }
    void ShowPrizeDialog(const QString &prizeName) override
    {
        record.prizeAnnounced(state_.TicketsStarted, prizeName, Noon);
    }

    SessionRecord record;

private:
    const CheckState &state_;
};

// The rows of the record without their time, "枚目|入力|賞|金額".
QStringList rowsWithoutTime(const SessionRecord &record)
{
    QStringList rows;
    for (const QStringList &row : winningTicketsRows(record)) {
        // A row whose time differs from Noon adds an extra "time …" line, so the mismatch shows in
        // the row comparison.
        if (row.last() != Noon.toString(Qt::ISODate))
            rows << QStringLiteral("time %1").arg(row.last());
        // Columns are 枚目, 入力, 賞, 金額, 時刻; the first four are joined with '|'.
        rows << row.mid(0, 4).join(u'|');
    }
    return rows;
}

}  // namespace

// Checks the session record built while typing, and its CSV and tab-separated exports.
class SessionRecordTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheWinningTicketsOfAPile_data();
    void keepsTheWinningTicketsOfAPile();
    void csvBytes();
    void tabSeparatedText();
};

void SessionRecordTest::keepsTheWinningTicketsOfAPile_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("pile");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("ticketsStarted");
    QTest::addColumn<qint64>("totalYen");
    QTest::addColumn<int>("withoutAmount");

    // The total is the six amounts summed: 300 + 3,000 + 700,000,000 for ticket 1 and 300 + 3,000
    // + 100,000 for ticket 3, giving 700,106,600; tickets 2 and 4 win nothing and give no rows.
    QTest::newRow("a pile of list A: 一等 with 七等 and 六等, misses, the held 組違 at Enter")
        << ListAWithAmounts << "65432154" "1" "654321\r" "8" "\r"
        << QStringList{"1|45組123456|七等300円|300", "1|45組123456|六等3000円|3000", "1|45組123456|一等7億円|700000000",
                       "3|組123456|七等300円|300", "3|組123456|六等3000円|3000", "3|組123456|組違10万円|100000"}
        << 4 << qint64(700'106'600) << 0;
    // 七等 has no amount, so it adds to prizesWithoutAmount (twice here) and not to the total of
    // 3,000.
    QTest::newRow("prizes without an amount are counted apart")
        << QStringList{QStringLiteral("七等 6"), QStringLiteral("六等3000円 56")} << "65" "6x"
        << QStringList{"1|56|七等|", "1|56|六等3000円|3000", "2|6|七等|"} << 2 << qint64(3'000) << 2;
    // Two identical list lines give one row, not two.
    QTest::newRow("a line listed twice is won once")
        << QStringList{QStringLiteral("七等300円 6"), QStringLiteral("七等300円 6")} << "6"
        << QStringList{"1|6|七等300円|300"} << 1 << qint64(300) << 0;
    // Only ticket 1 has rows (3,000 + 100,000 = 103,000), yet two tickets are started.
    QTest::newRow("the digit that ends a two-digit group's ticket starts the next")
        << YearEndListWithAmounts << "540381722" << QStringList{"1|27組183045|六等3000円|3000", "1|27組183045|組違10万円|100000"}
        << 2 << qint64(103'000) << 0;
    // The second ticket's 六等 adds 3,000, giving 106,000.
    QTest::newRow("a prize of the ticket that digit starts is its own, shown with the digit that missed")
        << YearEndListWithAmounts << "54038172549"
        << QStringList{"1|27組183045|六等3000円|3000", "1|27組183045|組違10万円|100000", "2|945|六等3000円|3000"}
        << 2 << qint64(106'000) << 0;
    // Enter and Escape with no digit start no ticket, so every count stays 0.
    QTest::newRow("keys that start no ticket") << ListAWithAmounts << "\r\x1b\r" << QStringList{} << 0 << qint64(0)
                                               << 0;
}

void SessionRecordTest::keepsTheWinningTicketsOfAPile()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, pile);
    QFETCH(QStringList, rows);
    QFETCH(int, ticketsStarted);
    QFETCH(qint64, totalYen);
    QFETCH(int, withoutAmount);
    LoadedList list = loadEntries(entries);
    SessionView view(list.state);

    // The row fails if typeKeys reports false.
    QVERIFY(typeKeys(list.state, view, view, pile));

    QCOMPARE(rowsWithoutTime(view.record), rows);
    QCOMPARE(view.record.ticketsStarted(), ticketsStarted);
    QCOMPARE(view.record.totalYen(), totalYen);
    QCOMPARE(view.record.prizesWithoutAmount(), withoutAmount);
}

// A name may hold a comma or a line break (a quoted field of the list) or a
// double quote: those fields are quoted.
void SessionRecordTest::csvBytes()
{
    // Fills the record directly, without a list or key handling.
    SessionRecord record;
    record.inputShown(1, QStringLiteral("6"));
    record.prizeAnnounced(1, QStringLiteral("七等300円"), Noon);
    // Rows show the ticket's last non-empty input, 56, even for the prize announced while 6 was
    // shown; the empty input at 289 does not blank it.
    record.inputShown(1, QStringLiteral("56"));
    // Embedded double quotes are doubled and the field is quoted; a name with no amount leaves 金額
    // empty.
    record.prizeAnnounced(1, QStringLiteral("七\"特\"等"), Noon.addSecs(1));
    record.inputShown(1, QString());
    // Ticket 2 shows input but wins nothing: it counts in ticketsStarted (3) but gives no row, so
    // winningTickets has 2.
    record.inputShown(2, QStringLiteral("7"));
    record.inputShown(2, QString());
    record.inputShown(3, QStringLiteral("組123456"));
    record.prizeAnnounced(3, QStringLiteral("組違,特別"), Noon.addSecs(70));
    record.prizeAnnounced(3, QStringLiteral("二等\r\n特別"), Noon.addSecs(71));
    // Names starting with = or @ get a leading apostrophe; this one also holds quotes, so it is
    // quoted as well.
    record.prizeAnnounced(3, QStringLiteral("=HYPERLINK(\"http://example.com\")"), Noon.addSecs(72));
    record.prizeAnnounced(3, QStringLiteral("@SUM(1+1)"), Noon.addSecs(73));

    // The CSV is UTF-8 with a byte order mark and CRLF line ends, and times are ISO seconds; Noon
    // plus 70 seconds is 12:01:15.
    QCOMPARE(winningTicketsCsv(record),
             QByteArray("\xEF\xBB\xBF"
                        "枚目,入力,賞,金額,時刻\r\n"
                        "1,56,七等300円,300,2026-12-13T12:00:05\r\n"
                        "1,56,\"七\"\"特\"\"等\",,2026-12-13T12:00:06\r\n"
                        "3,組123456,\"組違,特別\",,2026-12-13T12:01:15\r\n"
                        "3,組123456,\"二等\r\n特別\",,2026-12-13T12:01:16\r\n"
                        "3,組123456,\"'=HYPERLINK(\"\"http://example.com\"\")\",,2026-12-13T12:01:17\r\n"
                        "3,組123456,'@SUM(1+1),,2026-12-13T12:01:18\r\n"));
    QCOMPARE(record.ticketsStarted(), 3);
    QCOMPARE(record.winningTickets().size(), 2);
}

void SessionRecordTest::tabSeparatedText()
{
    SessionRecord record;
    record.inputShown(1, QStringLiteral("6"));
    record.prizeAnnounced(1, QStringLiteral("七等\t特別"), Noon);
    record.prizeAnnounced(1, QStringLiteral("六等\r\n特\r別\n"), Noon);
    record.prizeAnnounced(1, QStringLiteral("-1+1"), Noon);

    // Tabs and line breaks in a name become spaces, with a CRLF pair giving one space and a lone
    // CR or LF one each; a leading - gets an apostrophe; lines end in LF with no byte order mark.
    QCOMPARE(winningTicketsTsv(record), QStringLiteral("枚目\t入力\t賞\t金額\t時刻\n"
                                                       "1\t6\t七等 特別\t\t2026-12-13T12:00:05\n"
                                                       "1\t6\t六等 特 別 \t\t2026-12-13T12:00:05\n"
                                                       "1\t6\t'-1+1\t\t2026-12-13T12:00:05\n"));
}

QTEST_APPLESS_MAIN(SessionRecordTest)
#include "session_record_test.moc"
