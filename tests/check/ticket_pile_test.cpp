// SPDX-License-Identifier: MIT
#include "check/key_handler.h"
#include "check/silent_view.h"
#include "tests/support/drawn_entries.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

constexpr int LowestNumber = 100000;
constexpr int HighestNumber = 199999;
constexpr qint16 EnterKey = 13;

// A group as tickets and results print it: two digits below 100 (07組), three
// from 100.
QString printedGroup(int group)
{
    return digitsOf(group, group < 100 ? 2 : 3);
}

// The neighbour of a number within its group; the numbers of a group wrap
// around, 199999 being followed by 100000.
int neighbour(int number, int step)
{
    const int span = HighestNumber - LowestNumber + 1;
    return LowestNumber + ((number - LowestNumber + step) % span + span) % span;
}

// A random stand-in for a year-end draw of groups 01 to 200: one or two 一等
// with their 前後, the 組違 of each number drawn, 二等 by the group's last digit, 三等 and 四等 in
// every group, 五等 to 七等 by the last digits, often those of a higher
// prize. A 一等 number now and then stands at either end of the range, so
// that a 前後 wraps around. Entries come in printed order.
class YearEndDraw {
public:
    explicit YearEndDraw(quint32 seed) : random_(seed) {}

    QList<DrawnEntry> draw()
    {
        firsts_.clear();
        QList<DrawnEntry> entries;
        const int firstCount = random_.bounded(4) == 0 ? 2 : 1;
        for (int i = 0; i < firstCount; ++i) {
            const int group = randomGroup();
            const int number = firstNumber();
            firsts_ << DrawnTicket{printedGroup(group), digitsOf(number, 6)};
            entries << DrawnEntry{QStringLiteral("一等"), printedGroup(group), digitsOf(number, 6)}
                    << DrawnEntry{QStringLiteral("前後"), printedGroup(group), digitsOf(neighbour(number, -1), 6)}
                    << DrawnEntry{QStringLiteral("前後"), printedGroup(group), digitsOf(neighbour(number, 1), 6)};
        }
        QStringList firstNumbers;
        for (const DrawnTicket &first : std::as_const(firsts_)) {
            if (!firstNumbers.contains(first.number))
                firstNumbers << first.number;
        }
        for (const QString &number : std::as_const(firstNumbers))
            entries << DrawnEntry{QStringLiteral("組違"), QString(), number};
        entries << DrawnEntry{QStringLiteral("二等"), QString::number(random_.bounded(10)), randomNumber()}
                << DrawnEntry{QStringLiteral("三等"), QString(), randomNumber()}
                << DrawnEntry{QStringLiteral("四等"), QString(), randomNumber()};
        const std::initializer_list<std::pair<const char16_t *, int>> lastDigitPrizes{
            {u"五等", 3}, {u"六等", 2}, {u"七等", 1}};
        for (const auto &[name, length] : lastDigitPrizes)
            entries << DrawnEntry{QString::fromUtf16(name), QString(), lastDigits(entries, length)};
        return entries;
    }

    // Tickets near the entries, where a checker goes wrong: the drawn number
    // in its group and in others (among them the three-digit groups ending in
    // a two-digit group, and the two-digit group a three-digit one ends in),
    // its neighbours, groups that share the last digit, and random tickets.
    QList<DrawnTicket> pileFor(const QList<DrawnEntry> &entries)
    {
        QList<DrawnTicket> pile;
        for (const DrawnEntry &entry : entries) {
            for (int i = 0; i < 3; ++i)
                pile << ticketFor(entry);
            if (entry.group.size() == 1)
                pile << DrawnTicket{groupEndingIn((entry.group.toInt() + 1) % 10), entry.digits};
        }
        for (const DrawnTicket &first : std::as_const(firsts_)) {
            const int group = first.group.toInt();
            const int number = first.number.toInt();
            pile << first << DrawnTicket{first.group, digitsOf(neighbour(number, -1), 6)}
                 << DrawnTicket{first.group, digitsOf(neighbour(number, 1), 6)}
                 << DrawnTicket{first.group, digitsOf(neighbour(number, 2), 6)}
                 << DrawnTicket{printedGroup(randomGroup()), first.number}
                 << DrawnTicket{printedGroup(randomGroup()), digitsOf(neighbour(number, 1), 6)}
                 << DrawnTicket{printedGroup((group + 10) % 200 + 1), first.number};
            if (group < 100)
                pile << DrawnTicket{printedGroup(100 + group), first.number};
            else if (group % 100 != 0)
                pile << DrawnTicket{printedGroup(group % 100), first.number};
        }
        for (int i = 0; i < 20; ++i)
            pile << DrawnTicket{printedGroup(randomGroup()), randomNumber()};
        shuffle(pile);
        return pile;
    }

    template<typename List>
    void shuffle(List &list)
    {
        std::shuffle(list.begin(), list.end(), random_);
    }

private:
    int randomGroup() { return random_.bounded(1, 201); }
    QString randomNumber() { return digitsOf(random_.bounded(LowestNumber, HighestNumber + 1), 6); }

    int firstNumber()
    {
        switch (random_.bounded(8)) {
        case 0: return HighestNumber;
        case 1: return LowestNumber;
        default: return random_.bounded(LowestNumber, HighestNumber + 1);
        }
    }

    // A ticket that wins the entry: in its group, or in a random group
    // ending in its one group digit, or in any group.
    DrawnTicket ticketFor(const DrawnEntry &entry)
    {
        QString number = randomNumber();
        number.replace(number.size() - entry.digits.size(), entry.digits.size(), entry.digits);
        if (entry.group.size() > 1)
            return {entry.group, number};
        if (entry.group.size() == 1)
            return {groupEndingIn(entry.group.toInt()), number};
        return {printedGroup(randomGroup()), number};
    }

    // A group from 01 to 200 whose last digit is `digit`.
    QString groupEndingIn(int digit)
    {
        const int tens = digit == 0 ? random_.bounded(1, 21) : random_.bounded(20);
        return printedGroup(tens * 10 + digit);
    }

    // Half of the time the last digits of an entry already drawn.
    QString lastDigits(const QList<DrawnEntry> &entries, int length)
    {
        if (random_.bounded(2) == 0)
            return entries[random_.bounded(entries.size())].digits.right(length);
        return randomNumber().right(length);
    }

    QRandomGenerator random_;
    QList<DrawnTicket> firsts_;
};

// What a user sees while typing a pile: the prizes told, ticket by ticket,
// and whether the window asks for Enter. A ticket begins when the counter
// asks for its second digit, which happens only on the first key of a check.
class PileView : public SilentView {
public:
    void SetLabel4(const QString &text) override
    {
        if (text == u"2")
            toldByTicket << QStringList();
    }
    void ShowPrizeDialog(const QString &prizeName) override
    {
        if (toldByTicket.isEmpty())
            toldByTicket << QStringList();
        toldByTicket.last() << prizeName;
    }
    void SetPrompt(const QString &text) override { promptShown = !text.isEmpty(); }

    QList<QStringList> toldByTicket;
    bool promptShown = false;
};

// Types the tickets one after another as a user does: each ticket's digits
// from the right until the check starts over, then Enter only when the
// window asks for it.
QList<QStringList> typePile(CheckState &state, const QList<DrawnTicket> &pile)
{
    PileView view;
    for (const DrawnTicket &ticket : pile) {
        const QString typed = ticket.typed();
        for (qsizetype i = typed.size() - 1; i >= 0; --i) {
            qint16 key = qint16(typed[i].unicode());
            Text1_KeyPress(state, view, view, key);
            if (state.DigitPos == 1)
                break;
        }
        if (view.promptShown) {
            qint16 key = EnterKey;
            Text1_KeyPress(state, view, view, key);
        }
    }
    return view.toldByTicket;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

class TicketPileTest : public QObject {
    Q_OBJECT

private slots:
    void everyTicketOfAPileToldWhatItWins_data();
    void everyTicketOfAPileToldWhatItWins();
};

void TicketPileTest::everyTicketOfAPileToldWhatItWins_data()
{
    addListOrderRows();
}

// Piles of tickets near the entries of generated year-end draws, typed one
// after another: each ticket is told exactly the prizes it wins, in whatever
// order the list is written.
void TicketPileTest::everyTicketOfAPileToldWhatItWins()
{
    QFETCH(ListOrder, order);
    constexpr int Draws = 300;
    YearEndDraw maker(20261213);
    int tickets = 0;
    int winningTickets = 0;
    int wrongTickets = 0;
    QStringList firstFaults;

    for (int n = 0; n < Draws; ++n) {
        const QList<DrawnEntry> printed = maker.draw();
        const QList<DrawnEntry> entries =
            inListOrder(printed, order, [&](QList<DrawnEntry> &list) { maker.shuffle(list); });
        LoadedList list = loadDraw(QStringLiteral("第1021回 年末ジャンボ宝くじ"), entries);
        const QList<DrawnTicket> pile = maker.pileFor(printed);

        const QList<QStringList> told = typePile(list.state, pile);

        QCOMPARE(told.size(), pile.size());
        for (qsizetype i = 0; i < pile.size(); ++i) {
            const QStringList won = prizesWon(entries, pile[i]);
            ++tickets;
            winningTickets += won.isEmpty() ? 0 : 1;
            if (sorted(told[i]) == sorted(won))
                continue;
            ++wrongTickets;
            if (firstFaults.size() < 5) {
                firstFaults << QStringLiteral("%1 told [%2], wins [%3]; list: %4")
                                   .arg(pile[i].written(), told[i].join(u','), won.join(u','), writtenList(entries));
            }
        }
    }

    qInfo("%d tickets, %d winning, %d told something else than they win (%.1f%% of the winning)", tickets,
          winningTickets, wrongTickets, 100.0 * wrongTickets / winningTickets);
    QVERIFY2(firstFaults.isEmpty(), qPrintable(firstFaults.join(u'\n')));
}

QTEST_APPLESS_MAIN(TicketPileTest)
#include "ticket_pile_test.moc"
