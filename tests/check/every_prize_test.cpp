// SPDX-License-Identifier: MIT
#include "tests/support/check_keys.h"
#include "tests/support/drawn_entries.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// A random stand-in for a jackpot draw: 一等 with its 前後 and 組違, 二等,
// a 三等 won by the group's last digit and the number, and prizes won by the
// last digits that often repeat the digits of a higher prize, as real draws
// do. Groups have two or three digits; the entries come in printed order.
class DrawMaker {
public:
    explicit DrawMaker(quint32 seed) : random_(seed) {}

    QList<DrawnEntry> draw()
    {
        groupDigits_ = random_.bounded(2) == 0 ? 2 : 3;
        const QString firstGroup = group();
        const int firstNumber = random_.bounded(100001, 199999);
        QList<DrawnEntry> entries{
            {QStringLiteral("一等"), firstGroup, number(firstNumber)},
            {QStringLiteral("前後"), firstGroup, number(firstNumber - 1)},
            {QStringLiteral("前後"), firstGroup, number(firstNumber + 1)},
            {QStringLiteral("組違"), QString(), number(firstNumber)},
            {QStringLiteral("二等"), group(), number(random_.bounded(100000, 200000))},
            {QStringLiteral("三等"), group().right(1), number(random_.bounded(100000, 200000))},
        };
        const std::initializer_list<std::pair<const char16_t *, int>> lastDigitPrizes{
            {u"四等", 4}, {u"五等", 3}, {u"五等", 3}, {u"六等", 2}, {u"七等", 1}};
        for (const auto &[name, length] : lastDigitPrizes)
            entries << DrawnEntry{QString::fromUtf16(name), QString(), lastDigits(entries, length)};
        return entries;
    }

    // A ticket that ends in the entry's digits; a random one without an entry.
    DrawnTicket ticketFor(const DrawnEntry *entry)
    {
        QString full = group() + number(random_.bounded(0, 1000000));
        if (entry)
            full.replace(full.size() - entry->folded().size(), entry->folded().size(), entry->folded());
        return {full.left(groupDigits_), full.right(6)};
    }

    template<typename List>
    void shuffle(List &list)
    {
        std::shuffle(list.begin(), list.end(), random_);
    }

private:
    QString group() { return digitsOf(random_.bounded(groupDigits_ == 2 ? 1 : 100, groupDigits_ == 2 ? 100 : 200), groupDigits_); }
    static QString number(int value) { return digitsOf(value, 6); }

    // Half of the time the last digits of an entry already drawn.
    QString lastDigits(const QList<DrawnEntry> &entries, int length)
    {
        if (random_.bounded(2) == 0)
            return entries[random_.bounded(entries.size())].digits.right(length);
        return digitsOf(random_.bounded(0, 1000000), 6).right(length);
    }

    QRandomGenerator random_;
    int groupDigits_ = 2;
};

// What went wrong for one ticket: prizes it won that were not announced, and
// announcements of prizes it did not win; both empty when all is well.
struct Mismatch {
    QStringList missed;
    QStringList unwon;
};

Mismatch compare(const QList<DrawnEntry> &entries, const DrawnTicket &ticket, QStringList announced)
{
    Mismatch mismatch;
    for (const QString &won : prizesWon(entries, ticket)) {
        if (!announced.removeOne(won))
            mismatch.missed << won;
    }
    mismatch.unwon += announced;
    return mismatch;
}

}  // namespace

class EveryPrizeTest : public QObject {
    Q_OBJECT

private slots:
    void everyPrizeOfEveryTicket_data();
    void everyPrizeOfEveryTicket();
};

void EveryPrizeTest::everyPrizeOfEveryTicket_data()
{
    addListOrderRows();
}

// Every ticket is told every prize it won and no other, whatever the order
// of the list: the ticket holding a 組違's number in the drawn group is not
// told 組違.
void EveryPrizeTest::everyPrizeOfEveryTicket()
{
    QFETCH(ListOrder, order);
    constexpr int Draws = 300;
    constexpr int RandomTicketsPerDraw = 20;
    DrawMaker maker(20261213);
    int winningTickets = 0;
    int ticketsWithLoss = 0;
    int ticketsToldWrong = 0;
    QStringList firstFaults;

    for (int n = 0; n < Draws; ++n) {
        const QList<DrawnEntry> printed = maker.draw();
        const QList<DrawnEntry> entries =
            inListOrder(printed, order, [&](QList<DrawnEntry> &list) { maker.shuffle(list); });
        LoadedList list = loadDraw(QStringLiteral("第1回 当せん番号"), entries);

        QList<DrawnTicket> tickets;
        for (const DrawnEntry &entry : entries)
            tickets << maker.ticketFor(&entry);
        for (int i = 0; i < RandomTicketsPerDraw; ++i)
            tickets << maker.ticketFor(nullptr);

        for (const DrawnTicket &ticket : tickets) {
            const QStringList announced = prizesOf(list.state, ticket.written());
            const Mismatch mismatch = compare(entries, ticket, announced);
            const bool won = std::any_of(entries.begin(), entries.end(), [&](const DrawnEntry &entry) {
                return ticket.typed().endsWith(entry.folded());
            });
            const bool wrong = !mismatch.missed.isEmpty() || !mismatch.unwon.isEmpty();
            winningTickets += won ? 1 : 0;
            ticketsWithLoss += mismatch.missed.isEmpty() ? 0 : 1;
            ticketsToldWrong += wrong ? 1 : 0;
            if (wrong && firstFaults.size() < 5) {
                firstFaults << QStringLiteral("%1 told [%2], missed [%3], not won [%4]; list: %5")
                                   .arg(ticket.written(), announced.join(u','), mismatch.missed.join(u','),
                                        mismatch.unwon.join(u','), writtenList(entries));
            }
        }
    }

    qInfo("%d winning tickets, %d with a prize not announced (%.1f%%), %d told something else than they win (%.1f%%)",
          winningTickets, ticketsWithLoss, 100.0 * ticketsWithLoss / winningTickets, ticketsToldWrong,
          100.0 * ticketsToldWrong / winningTickets);
    QVERIFY2(firstFaults.isEmpty(), qPrintable(firstFaults.join(u'\n')));
}

QTEST_APPLESS_MAIN(EveryPrizeTest)
#include "every_prize_test.moc"
