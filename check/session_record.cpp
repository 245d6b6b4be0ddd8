// SPDX-License-Identifier: MIT
#include "check/session_record.h"

#include "check/prize_amount.h"

#include <algorithm>

void SessionRecord::inputShown(int ticket, const QString &text)
{
    // An empty text ends the ticket, and later non-empty text for that same number is ignored
    // until a new number arrives.
    if (text.isEmpty())
        endedTicket_ = ticket;
    if (text.isEmpty() || ticket == endedTicket_)
        return;
    // The count only grows and holds the highest ticket number shown.
    ticketsStarted_ = std::max(ticketsStarted_, ticket);
    shown_ = text;
    if (!winningTickets_.isEmpty() && winningTickets_.last().number == ticket)
        winningTickets_.last().typed = text;
}

void SessionRecord::prizeAnnounced(int ticket, const QString &prizeName, const QDateTime &time)
{
    // Prizes join the last WinningTicket only while the ticket number is unchanged, and a new
    // entry starts from the text shown so far.
    if (winningTickets_.isEmpty() || winningTickets_.last().number != ticket)
        winningTickets_.append({ticket, shown_, {}});
    QList<WonPrize> &prizes = winningTickets_.last().prizes;
    if (std::any_of(prizes.cbegin(), prizes.cend(), [&](const WonPrize &won) { return won.name == prizeName; }))
        return;
    const std::optional<qint64> yen = prizeAmountYen(prizeName);
    prizes.append({prizeName, yen, time});
    if (yen)
        totalYen_ += *yen;
    else
        ++prizesWithoutAmount_;
}
