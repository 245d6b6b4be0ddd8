// SPDX-License-Identifier: MIT
#pragma once

#include "winlist/list_decoding.h"
#include "winlist/list_fields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A slip in a winning list: something written that will not be checked as
// the writer meant. A warning loses or misstates a prize; a note says how an
// entry is read, where that may surprise. What a finding says a ticket is
// told is what the check tells it: lint runs the check to find out.
struct ListFinding {
    enum class Code {
        // Warnings, in the order they are looked for; a field gets the first
        // that applies, at most one.
        MixedEncoding,
        UnclosedQuote,
        AfterQuote,
        GroupInName,
        NoSpace,
        GroupNumber,
        NotDigits,
        TitleEntry,
        NoEntries,
        Duplicate,
        InvisibleCharacter,
        // Notes, any number beside a warning.
        FullWidth,
        UnknownClass,
        TwoClasses,
        ShortGroup,
    };

    Code code;
    int line;         // the file line the field starts on, 1-based
    QString field;    // the field as read
    QString message;  // Japanese, one line: the field as written, what the user will see, what to do
    // The entry as the check compares it; none for the title, which is never checked.
    std::optional<QString> checkedAs;
    // For a finding about who is told: up to three tickets the check tells
    // the prize, and up to three that the text means to win and the check
    // does not tell it, in the check command's form (5組100571).
    bool aboutTickets = false;
    QStringList told;
    QStringList missed;

    bool isWarning() const { return code < Code::FullWidth; }
};

// The code as a short stable word: "mixed-encoding", "unclosed-quote",
// "after-quote", "group-in-name", "no-space", "group-number", "not-digits",
// "title-entry", "no-entries", "duplicate", "invisible-character",
// "fullwidth", "unknown-class", "two-classes", "short-group".
QString listFindingCodeName(ListFinding::Code code);

// Every slip in the fields of a list, title first, as the loader reads them
// (splitFields) from bytes decoded as `decoding` tells: field by field in
// file order, each field's warning before its notes. An entry is judged as
// the loader stores it (full-width forms read as half-width, 組 dropped) and
// as the check tells it with the first thirty entries; the fields are not
// limited in number. A fix is suggested only when the fixed list has no
// finding on that field and tells the fix to the tickets the text meant.
QList<ListFinding> findListSlips(const QList<ListField> &fields, const ListDecoding &decoding = {});

// The text of the window's message box for the warnings among `findings`:
// "N行目: message" for the first ten, "ほか N 件" for the rest, and where to
// learn more; lines broken with CR. Empty when there is no warning.
QString listWarningsText(const QList<ListFinding> &findings);
