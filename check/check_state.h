// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QString>

#include <array>

// The group mark 組: in a ticket it stands between the group and the number;
// the loader drops it from an entry so that the digits read in typing order.
inline constexpr QChar GroupMark = u'組';

// A ticket's number has six digits; the group's digits stand before them.
inline constexpr int TicketNumberDigits = 6;

// Groups run from 01 to 200 (up to 100, or 200 in a year-end draw); a group
// below 100 is printed with two digits, 07組.
inline constexpr int HighestGroup = 200;

// What the key event being handled has found; the values are the ones the
// trace prints.
enum class MatchStatus {
    NothingMatched = 0,  // no candidate has agreed with this key yet
    Matched = 1,         // at least one has
    ResetDue = 2,        // the check ended inside this key event; reset at its end
};

// Everything the program knows about the winning list and the ticket being
// typed. Owned by whoever runs the check (the main window, the command-line
// tool, a test); it starts zero and empty. Counters are plain ints, so that
// a ticket or an entry of any length is counted right.
struct CheckState {
    static constexpr int MaxEntries = 30;

    int TousenSu = 0;  // entries loaded, 0..MaxEntries; fixed after loading
    std::array<QString, MaxEntries + 1> Entries;     // 1..TousenSu; index 0 unused
    std::array<QString, MaxEntries + 1> Candidates;  // 1..CandidateCount; higher slots stale
    int DigitPos = 0;        // digit being checked, 1 for the last digit of the ticket
    MatchStatus MatchState = MatchStatus::NothingMatched;
    int CandidateCount = 0;
    QString KeyChar;         // the key as compared and shown; may be empty
    QString TypedText;       // what the input box shows
    QString FieldText;       // the field the loader has just read
    QString ListingText;     // what the listing box shows
    int ScanIndex = 0;
    qsizetype EntryLength = 0;
    qsizetype CharPos = 0;   // compared position in a candidate; the loader's 組 position
    int MatchCount = 0;
    QString SoundName;
    QString PrizeName;
    QString PrizeClass;
    bool DeferredWin = false;  // while a completed entry's announcement is put off
    // The entry put off, held by itself: a later key may store another
    // candidate at index 2, where the entry stood when it was put off.
    QString DeferredEntry;
    // A completed 組違 entry kept unannounced while another entry still
    // agrees: it is told once the ticket's check ends, unless the ticket has
    // won a longer entry ending in its number, the drawn group's own.
    QString HeldKumichigai;
    bool PromptShown = false;  // while the window asks for Enter to end a ticket
    // Tickets whose first digit has been checked: the number of the ticket
    // being typed, by which the window keeps the session's winning tickets.
    int TicketsStarted = 0;
};
