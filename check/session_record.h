// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One prize a ticket has won.
struct WonPrize {
    QString name;
    std::optional<qint64> yen;  // the amount its name carries (prizeAmountYen)
    QDateTime time;             // when it was announced, local time
};

// A ticket of the session that has won at least one prize.
struct WinningTicket {
    int number = 0;          // its place among the tickets started, from 1
    QString typed;           // the ticket as the input box last showed it
    QList<WonPrize> prizes;  // in the order announced, each name once
};

// The tickets a session of the window has won, kept in memory while it runs
// and never written by itself. It follows what the input box shows and the
// prizes announced, each with the number of the ticket being typed
// (CheckState::TicketsStarted), so every ticket started counts, won or not.
class SessionRecord {
public:
    // The input box now shows `text` for ticket `ticket`; an empty text ends
    // that ticket, and a text shown for it after its end (the digit a final
    // win's display puts back before the box is cleared) is not the ticket's.
    void inputShown(int ticket, const QString &text);
    // A prize announced for ticket `ticket` at `time`. A name the ticket has
    // already won (a line listed twice) is not counted again.
    void prizeAnnounced(int ticket, const QString &prizeName, const QDateTime &time);

    int ticketsStarted() const { return ticketsStarted_; }
    // Newest last.
    const QList<WinningTicket> &winningTickets() const { return winningTickets_; }
    // The sum of the amounts the prizes' names carry.
    qint64 totalYen() const { return totalYen_; }
    // Prizes whose names carry no amount, left out of the total.
    int prizesWithoutAmount() const { return prizesWithoutAmount_; }

private:
    int ticketsStarted_ = 0;
    int endedTicket_ = 0;
    QString shown_;  // what the box shows for the ticket being typed
    QList<WinningTicket> winningTickets_;
    qint64 totalYen_ = 0;
    int prizesWithoutAmount_ = 0;
};
