// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class CheckView;
class EffectPlayer;
struct CheckState;

// One ticket, or a run of tickets, as the user writes it: 45組123456,
// 45-123456, 123456 (no group), 45組123450-123459 for every number of the
// group from the first to the last, or 123450-123459 for those numbers
// without a group; a range may also be written with the wave dash ～ or 〜.
// A group has one to three digits, one digit read as the ticket prints it
// (7組 is 07組); a space may follow 組 or the hyphen after the group
// (118組 172951, as results are printed).
// Full-width digits are digits, the ideographic space is a space, and the
// full-width hyphen, the minus sign and the long-vowel mark ー, which input
// methods give for a dash, are hyphens; no other character stands for one
// (circled ① or superscript ² digits are no digits).
struct TicketRun {
    static constexpr int MaxRunLength = 10000;
    // Longer text is no ticket, and its report shows only its start.
    static constexpr qsizetype MaxTextLength = 200;

    QString written;  // the ticket as written, for a single ticket
    QString group;    // the group's digits, at least two; empty when the ticket names none
    int first = 0;    // six-digit numbers, first <= last
    int last = 0;
    bool isRange = false;

    // How ticket `number` of the run is shown: as written, or in the 組 form.
    QString shown(int number) const;
};

// A group as tickets print it: a group below 10 with two digits (7 is 07).
QString printedGroup(const QString &digits);

// Reads one ticket or run; on failure, returns nothing and puts a message in
// Japanese that shows the text into `error`, escaped (escapedText: \u0000,
// \r, \u001B) and, for text longer than MaxTextLength characters, only its
// first 40 characters and "…"; such a text is not read whole.
std::optional<TicketRun> parseTicketRun(QStringView text, QString *error);

// The keys that type ticket `number` of group `group` (no group when empty):
// the number's digits from the units digit leftwards, then the group's from
// the right, then Enter.
QList<qint16> ticketKeys(const QString &group, int number);

// Types one ticket into a check that stands at its start, each key through
// `typeKey`, which hands it to the key handler of the check `state` belongs
// to: the keys of ticketKeys until the check resets, so Enter ends a check
// still open when the digits run out (a put-off prize is then announced, or
// it is a miss). The check ends reset.
void typeTicket(const CheckState &state, const QString &group, int number, const std::function<void(qint16)> &typeKey);

// The same, each key straight to the key handler with `view` and `effects`.
void typeTicket(CheckState &state, CheckView &view, EffectPlayer &effects, const QString &group, int number);
